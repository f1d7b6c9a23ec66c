// TypInfo.h - published-property tables: name, type kind, type name, getter and setter.
//
// Each class lists its published properties in declared order, inherited ones first.
// Design loading and settings persistence both go through these tables, so a value
// arrives through the same setter, with the same side effects, either way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "toolkit/ShiftState.h"

namespace kes {

class TObject;
class TPersistent;

enum class TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,   // short string
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,  // long string
    tkWString,
    tkVariant,
    tkInt64,
};

// The six kinds whose values can be held as text.
bool IsSimpleKind(TTypeKind k);

// Event handler signatures: the sender first.
using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;

// A published method found by name: exactly one of the handlers is set.
struct TMethodEntry {
    std::string name;
    TNotifyEvent notify;
    TMouseEvent mouse;
    TKeyEvent key;
};

struct TPropInfo {
    std::string name;
    TTypeKind kind = TTypeKind::tkUnknown;
    std::string typeName;
    std::vector<std::string> enumNames;  // enumerations: identifiers by ordinal

    std::function<int64_t(const TObject&)> getOrd;
    std::function<void(TObject&, int64_t)> setOrd;
    std::function<std::string(const TObject&)> getStr;
    std::function<void(TObject&, const std::string&)> setStr;
    std::function<TPersistent*(TObject&)> getObj;                        // tkClass
    std::function<void(TObject&, const TMethodEntry*)> setMethod;        // tkMethod
    std::function<void(TObject&, const std::vector<std::string>&)> setList;  // string lists
};

struct TClassInfo {
    std::string className;
    const TClassInfo* parent = nullptr;
    std::vector<TPropInfo> props;  // declared order, this class only

    // Inherited first, then this class's, in declared order.
    std::vector<const TPropInfo*> AllProps() const;
    const TPropInfo* FindProp(const std::string& name) const;  // ignores case
    bool InheritsFrom(const std::string& name) const;
};

// The published properties of the six simple kinds, sorted by name ignoring case.
std::vector<const TPropInfo*> GetPropList(const TObject& obj);

int64_t GetOrdProp(const TObject& obj, const TPropInfo& p);
void SetOrdProp(TObject& obj, const TPropInfo& p, int64_t value);
std::string GetStrProp(const TObject& obj, const TPropInfo& p);
void SetStrProp(TObject& obj, const TPropInfo& p, const std::string& value);

// A new entry at the end of the class's table, named and typed; out of line, since every
// PropTable method of every class would otherwise repeat its code.
TPropInfo& AddPropInfo(TClassInfo& info, const char* name, TTypeKind kind, const char* typeName);
void SetBooleanNames(TPropInfo& p);

template <class M>
struct SetterArg;
template <class B, class A>
struct SetterArg<void (B::*)(A)> {
    using type = std::decay_t<A>;
};

// Builds a class's table from member functions (of the class or a base); keeps
// declarations short.
template <class C>
class PropTable {
public:
    explicit PropTable(TClassInfo& info) : info_(info) {}
    TClassInfo& Info() { return info_; }

    template <class G, class S>
    PropTable& Ord(const char* name, TTypeKind kind, const char* typeName, G get, S set) {
        using T = typename SetterArg<S>::type;
        TPropInfo& p = AddPropInfo(info_, name, kind, typeName);
        p.getOrd = [get](const TObject& o) { return int64_t((static_cast<const C&>(o).*get)()); };
        p.setOrd = [set](TObject& o, int64_t v) { (static_cast<C&>(o).*set)(T(v)); };
        return *this;
    }
    template <class G, class S>
    PropTable& Int(const char* name, G get, S set, const char* typeName = "Integer") {
        return Ord(name, TTypeKind::tkInteger, typeName, get, set);
    }
    template <class G, class S>
    PropTable& Bool(const char* name, G get, S set) {
        Ord(name, TTypeKind::tkEnumeration, "Boolean", get, set);
        SetBooleanNames(info_.props.back());
        return *this;
    }
    template <class G, class S>
    PropTable& Enum(const char* name, const char* typeName, std::vector<std::string> names, G get,
                    S set) {
        Ord(name, TTypeKind::tkEnumeration, typeName, get, set);
        info_.props.back().enumNames = std::move(names);
        return *this;
    }
    template <class G, class S>
    PropTable& Set(const char* name, const char* typeName, std::vector<std::string> names, G get,
                   S set) {
        Ord(name, TTypeKind::tkSet, typeName, get, set);
        info_.props.back().enumNames = std::move(names);
        return *this;
    }
    template <class G, class S>
    PropTable& Str(const char* name, G get, S set) {
        TPropInfo& p = AddPropInfo(info_, name, TTypeKind::tkLString, "string");
        p.getStr = [get](const TObject& o) { return (static_cast<const C&>(o).*get)(); };
        p.setStr = [set](TObject& o, const std::string& v) { (static_cast<C&>(o).*set)(v); };
        return *this;
    }
    // A string list, set from a design's list of strings; not persisted.
    template <class S>
    PropTable& List(const char* name, S set) {
        AddPropInfo(info_, name, TTypeKind::tkClass, "TStrings").setList =
            [set](TObject& o, const std::vector<std::string>& v) { (static_cast<C&>(o).*set)(v); };
        return *this;
    }
    template <class G>
    PropTable& Object(const char* name, const char* typeName, G get) {
        AddPropInfo(info_, name, TTypeKind::tkClass, typeName).getObj =
            [get](TObject& o) -> TPersistent* { return (static_cast<C&>(o).*get)(); };
        return *this;
    }
    // Event properties: the field holding the handler.
    template <class B>
    PropTable& Notify(const char* name, TNotifyEvent B::*field) {
        return Method(name, "TNotifyEvent", [field](TObject& o, const TMethodEntry* m) {
            static_cast<C&>(o).*field = m ? m->notify : TNotifyEvent{};
        });
    }
    template <class B>
    PropTable& Mouse(const char* name, TMouseEvent B::*field) {
        return Method(name, "TMouseEvent", [field](TObject& o, const TMethodEntry* m) {
            static_cast<C&>(o).*field = m ? m->mouse : TMouseEvent{};
        });
    }
    template <class B>
    PropTable& Key(const char* name, TKeyEvent B::*field) {
        return Method(name, "TKeyEvent", [field](TObject& o, const TMethodEntry* m) {
            static_cast<C&>(o).*field = m ? m->key : TKeyEvent{};
        });
    }
    // An event whose setter needs more than storing (e.g. a timer restarts).
    PropTable& Method(const char* name, const char* typeName,
                      std::function<void(TObject&, const TMethodEntry*)> set) {
        AddPropInfo(info_, name, TTypeKind::tkMethod, typeName).setMethod = std::move(set);
        return *this;
    }

private:
    TClassInfo& info_;
};

}  // namespace kes
