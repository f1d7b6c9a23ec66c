// TypInfo.h - published-property tables: name, type kind, type name, getter and setter.
//
// Each class lists its published properties in declared order, inherited ones first.
// Design loading and settings persistence both go through these tables, so a value
// arrives through the same setter, with the same side effects, either way.
#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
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

// A getter or setter: a small callable kept in place and called through one plain function
// per callable type. Tables of hundreds of properties built from member functions then share
// a few such functions, where a std::function per property would bring its own code each.
template <class Sig>
class Accessor;
template <class R, class... A>
class Accessor<R(A...)> {
public:
    Accessor() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Accessor>>>
    Accessor(F f) {  // NOLINT(google-explicit-constructor): assigned like a function
        static_assert(sizeof(F) <= sizeof(store_) && std::is_trivially_copyable_v<F>,
                      "an accessor keeps a member pointer or a captureless function");
        ::new (static_cast<void*>(store_)) F(f);
        call_ = [](const void* s, A... a) -> R { return (*static_cast<const F*>(s))(std::forward<A>(a)...); };
    }
    R operator()(A... a) const { return call_(store_, std::forward<A>(a)...); }
    explicit operator bool() const { return call_ != nullptr; }

private:
    alignas(void*) unsigned char store_[2 * sizeof(void*)] = {};
    R (*call_)(const void*, A...) = nullptr;
};

struct TPropInfo {
    std::string name;
    TTypeKind kind = TTypeKind::tkUnknown;
    std::string typeName;
    std::vector<std::string> enumNames;  // enumerations: identifiers by ordinal

    Accessor<int64_t(const TObject&)> getOrd;
    Accessor<void(TObject&, int64_t)> setOrd;
    Accessor<std::string(const TObject&)> getStr;
    Accessor<void(TObject&, const std::string&)> setStr;
    Accessor<TPersistent*(TObject&)> getObj;                            // tkClass
    std::function<void(TObject&, const TMethodEntry*)> setMethod;        // tkMethod
    Accessor<void(TObject&, const std::vector<std::string>&)> setList;  // string lists
};

// The class a member pointer belongs to, and calls through one, from the base object: one
// accessor function per member pointer type, whichever class's table uses it.
template <class M>
struct MemberOf;
template <class B, class R>
struct MemberOf<R (B::*)() const> {
    using type = B;
};
template <class B, class R>
struct MemberOf<R (B::*)()> {
    using type = B;
};
template <class B, class A>
struct MemberOf<void (B::*)(A)> {
    using type = B;
};

template <class G>
struct OrdGetter {
    G get;
    int64_t operator()(const TObject& o) const {
        return int64_t((static_cast<const typename MemberOf<G>::type&>(o).*get)());
    }
};
template <class S, class T>
struct OrdSetter {
    S set;
    void operator()(TObject& o, int64_t v) const { (static_cast<typename MemberOf<S>::type&>(o).*set)(T(v)); }
};
template <class G>
struct StrGetter {
    G get;
    std::string operator()(const TObject& o) const { return (static_cast<const typename MemberOf<G>::type&>(o).*get)(); }
};
template <class S>
struct StrSetter {
    S set;
    void operator()(TObject& o, const std::string& v) const { (static_cast<typename MemberOf<S>::type&>(o).*set)(v); }
};
template <class S>
struct ListSetter {
    S set;
    void operator()(TObject& o, const std::vector<std::string>& v) const {
        (static_cast<typename MemberOf<S>::type&>(o).*set)(v);
    }
};
template <class G>
struct ObjGetter {
    G get;
    TPersistent* operator()(TObject& o) const { return (static_cast<typename MemberOf<G>::type&>(o).*get)(); }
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
        p.getOrd = OrdGetter<G>{get};
        p.setOrd = OrdSetter<S, T>{set};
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
        p.getStr = StrGetter<G>{get};
        p.setStr = StrSetter<S>{set};
        return *this;
    }
    // A string list, set from a design's list of strings; not persisted.
    template <class S>
    PropTable& List(const char* name, S set) {
        AddPropInfo(info_, name, TTypeKind::tkClass, "TStrings").setList = ListSetter<S>{set};
        return *this;
    }
    template <class G>
    PropTable& Object(const char* name, const char* typeName, G get) {
        AddPropInfo(info_, name, TTypeKind::tkClass, typeName).getObj = ObjGetter<G>{get};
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
