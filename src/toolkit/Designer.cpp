// Designer.cpp - parses window designs and builds forms from them.
#include "toolkit/Designer.h"

#include <cctype>
#include <map>

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/Graphics.h"
#include "toolkit/Menus.h"

namespace kes {

// ---- parser ----

namespace {

class Parser {
public:
    explicit Parser(std::string_view t) : t_(t) {}

    DesignNode Parse() {
        SkipSpace();
        DesignNode root = Object();
        SkipSpace();
        if (pos_ != t_.size()) Fail("text after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        int line = 1;
        for (size_t i = 0; i < pos_ && i < t_.size(); ++i)
            if (t_[i] == '\n') ++line;
        throw EDesignError("design line " + std::to_string(line) + ": " + what);
    }
    void SkipSpace() {
        while (pos_ < t_.size() && std::isspace((unsigned char)t_[pos_])) ++pos_;
    }
    bool IsIdentChar(char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '.'; }
    std::string Ident() {
        SkipSpace();
        size_t s = pos_;
        while (pos_ < t_.size() && IsIdentChar(t_[pos_])) ++pos_;
        if (s == pos_) Fail("a name was expected");
        return std::string(t_.substr(s, pos_ - s));
    }
    bool Peek(char c) {
        SkipSpace();
        return pos_ < t_.size() && t_[pos_] == c;
    }
    void Expect(char c) {
        if (!Peek(c)) Fail(std::string("'") + c + "' was expected");
        ++pos_;
    }
    bool PeekWord(std::string_view w) {
        SkipSpace();
        if (t_.substr(pos_, w.size()) != w) return false;
        size_t e = pos_ + w.size();
        return e >= t_.size() || !IsIdentChar(t_[e]);
    }

    DesignNode Object() {
        if (!PeekWord("object")) Fail("'object' was expected");
        pos_ += 6;
        DesignNode n;
        n.name = Ident();
        Expect(':');
        n.className = Ident();
        for (;;) {
            if (PeekWord("end")) {
                pos_ += 3;
                return n;
            }
            if (PeekWord("object")) {
                n.children.push_back(Object());
                continue;
            }
            if (pos_ >= t_.size()) Fail("'end' was expected");
            std::string prop = Ident();
            Expect('=');
            n.props.emplace_back(prop, Value());
        }
    }

    // Quoted parts and character codes written together make one string; a "+" joins
    // parts across lines. Parts apart by blanks alone are separate strings (list items).
    std::string QuotedString() {
        std::string out;
        SkipSpace();
        for (;;) {
            if (pos_ < t_.size() && t_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= t_.size()) Fail("unterminated string");
                    char c = t_[pos_++];
                    if (c == '\'') {
                        if (pos_ < t_.size() && t_[pos_] == '\'') {
                            out += '\'';
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') Fail("unterminated string");
                    out += c;
                }
            } else if (pos_ < t_.size() && t_[pos_] == '#') {
                ++pos_;
                size_t s = pos_;
                while (pos_ < t_.size() && std::isdigit((unsigned char)t_[pos_])) ++pos_;
                if (s == pos_) Fail("a character code was expected");
                out += char(std::stoi(std::string(t_.substr(s, pos_ - s))));
            } else {
                size_t save = pos_;
                SkipSpace();
                if (pos_ < t_.size() && t_[pos_] == '+') {
                    ++pos_;
                    SkipSpace();
                    continue;
                }
                pos_ = save;
                return out;
            }
        }
    }

    DesignValue Value() {
        SkipSpace();
        DesignValue v;
        if (pos_ >= t_.size()) Fail("a value was expected");
        char c = t_[pos_];
        if (c == '\'' || c == '#') {
            v.kind = DesignValue::Kind::String;
            v.text = QuotedString();
        } else if (c == '-' || std::isdigit((unsigned char)c)) {
            v.kind = DesignValue::Kind::Integer;
            size_t s = pos_++;
            while (pos_ < t_.size() && std::isdigit((unsigned char)t_[pos_])) ++pos_;
            v.integer = std::stoll(std::string(t_.substr(s, pos_ - s)));
        } else if (c == '[') {
            ++pos_;
            v.kind = DesignValue::Kind::Set;
            while (!Peek(']')) {
                v.items.push_back(Ident());
                if (Peek(',')) ++pos_;
            }
            ++pos_;
        } else if (c == '(') {
            ++pos_;
            v.kind = DesignValue::Kind::List;
            while (!Peek(')')) {
                if (pos_ >= t_.size()) Fail("')' was expected");
                v.items.push_back(QuotedString());
            }
            ++pos_;
        } else {
            v.kind = DesignValue::Kind::Ident;
            v.text = Ident();
        }
        return v;
    }

    std::string_view t_;
    size_t pos_ = 0;
};

std::map<std::string, TComponentFactory>& Registry() {
    static std::map<std::string, TComponentFactory> r;
    return r;
}

int64_t EnumIndex(const TPropInfo& p, const std::string& ident) {
    for (size_t i = 0; i < p.enumNames.size(); ++i)
        if (SameText(p.enumNames[i], ident)) return int64_t(i);
    throw EDesignError("'" + ident + "' is no value of " + p.typeName);
}

}  // namespace

DesignNode ParseDesign(std::string_view text) { return Parser(text).Parse(); }

void RegisterComponentClass(const std::string& className, TComponentFactory factory) {
    Registry()[LowerCase(className)] = std::move(factory);
}

void ApplyDesignValue(TObject& obj, const std::string& propPath, const DesignValue& v,
                      const TObject* methodOwner) {
    size_t dot = propPath.find('.');
    std::string head = dot == std::string::npos ? propPath : propPath.substr(0, dot);
    const TPropInfo* p = obj.ClassInfo().FindProp(head);
    if (!p) throw EDesignError(obj.ClassName() + " has no property " + head);
    if (dot != std::string::npos) {
        if (!p->getObj) {
            // "Items.Strings" style: the list property itself.
            if (p->setList && v.kind == DesignValue::Kind::List) {
                p->setList(obj, v.items);
                return;
            }
            throw EDesignError(head + " has no nested properties");
        }
        ApplyDesignValue(*p->getObj(obj), propPath.substr(dot + 1), v, methodOwner);
        return;
    }
    using K = DesignValue::Kind;
    switch (p->kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkInt64:
            if (v.kind == K::Integer) {
                p->setOrd(obj, v.integer);
            } else if (v.kind == K::Ident && p->typeName == "TColor") {
                TColor c = 0;
                if (!IdentToColor(v.text, c)) throw EDesignError("unknown colour " + v.text);
                p->setOrd(obj, c);
            } else if (v.kind == K::Ident && p->typeName == "TCursor") {
                TCursor c = 0;
                if (!IdentToCursor(v.text, c)) throw EDesignError("unknown cursor " + v.text);
                p->setOrd(obj, c);
            } else {
                throw EDesignError(p->name + " takes a number");
            }
            return;
        case TTypeKind::tkEnumeration:
            if (v.kind == K::Ident)
                p->setOrd(obj, EnumIndex(*p, v.text));
            else if (v.kind == K::Integer)
                p->setOrd(obj, v.integer);
            else
                throw EDesignError(p->name + " takes an identifier");
            return;
        case TTypeKind::tkSet: {
            if (v.kind != K::Set) throw EDesignError(p->name + " takes a set");
            int64_t bits = 0;
            for (const auto& item : v.items) bits |= int64_t(1) << EnumIndex(*p, item);
            p->setOrd(obj, bits);
            return;
        }
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
        case TTypeKind::tkWString:
            if (v.kind == K::String || v.kind == K::Ident)
                p->setStr(obj, v.text);
            else if (v.kind == K::Integer)
                p->setStr(obj, std::to_string(v.integer));
            else
                throw EDesignError(p->name + " takes a text");
            return;
        case TTypeKind::tkMethod: {
            if (v.kind != K::Ident) throw EDesignError(p->name + " takes a method name");
            const TMethodEntry* m = methodOwner ? methodOwner->MethodAddress(v.text) : nullptr;
            if (!m) throw EDesignError("no published method " + v.text);
            p->setMethod(obj, m);
            return;
        }
        case TTypeKind::tkClass:
            if (p->setList && v.kind == K::List) {
                p->setList(obj, v.items);
                return;
            }
            if (p->setStr && v.kind == K::Ident) {  // a reference to a component by name
                p->setStr(obj, v.text);
                return;
            }
            throw EDesignError(p->name + " cannot be set from a design");
        default:
            throw EDesignError(p->name + " cannot be set from a design");
    }
}

namespace {

void ApplyProps(TObject& obj, const DesignNode& n, const TObject* methodOwner) {
    for (const auto& [name, value] : n.props) ApplyDesignValue(obj, name, value, methodOwner);
}

void PlaceChild(TComponent* parent, TComponent* child) {
    if (auto* ctl = dynamic_cast<TControl*>(child)) {
        if (auto* wc = dynamic_cast<TWinControl*>(parent)) ctl->SetParent(wc);
        return;
    }
    if (auto* item = dynamic_cast<TMenuItem*>(child)) {
        if (auto* menu = dynamic_cast<TPopupMenu*>(parent))
            menu->Items()->Add(item);
        else if (auto* owner = dynamic_cast<TMenuItem*>(parent))
            owner->Add(item);
    }
}

void CreateChildren(TCustomForm& form, TComponent* parent, const DesignNode& n,
                    std::vector<TComponent*>& created, const TObject* methodOwner,
                    const std::function<bool(const std::string&, TComponent*)>& bind) {
    for (const DesignNode& child : n.children) {
        auto it = Registry().find(LowerCase(child.className));
        if (it == Registry().end()) throw EDesignError("class " + child.className + " is not registered");
        TComponent* c = it->second(&form);
        c->BeginLoading();
        c->SetName(child.name);
        created.push_back(c);
        if (!bind(child.name, c))
            throw EDesignError("field " + child.name + " is not a " + child.className);
        // The parent first: setters of some controls look at it.
        PlaceChild(parent, c);
        ApplyProps(*c, child, methodOwner);
        c->EndReading();
        CreateChildren(form, c, child, created, methodOwner, bind);
    }
}

}  // namespace

void TDesignReader::Read(TCustomForm& form) {
    DesignNode root = ParseDesign(form.DesignText());
    form.BeginLoading();
    form.SetName(root.name);
    ApplyProps(form, root, &form);
    form.EndReading();
    std::vector<TComponent*> created;
    CreateChildren(form, &form, root, created, &form,
                   [&form](const std::string& name, TComponent* c) { return form.BindField(name, c); });
    form.Loaded();
    for (TComponent* c : created) c->Loaded();
}

}  // namespace kes
