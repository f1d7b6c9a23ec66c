// Classes.cpp - the component model and the property-table helpers.
#include "toolkit/Classes.h"

#include <algorithm>

#include "toolkit/SysUtils.h"

namespace kes {

bool IsSimpleKind(TTypeKind k) {
    switch (k) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkFloat:
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
            return true;
        default:
            return false;
    }
}

TPropInfo& AddPropInfo(TClassInfo& info, const char* name, TTypeKind kind, const char* typeName) {
    TPropInfo& p = info.props.emplace_back();
    p.name = name;
    p.kind = kind;
    p.typeName = typeName;
    return p;
}

void SetBooleanNames(TPropInfo& p) { p.enumNames = {"False", "True"}; }

std::vector<const TPropInfo*> TClassInfo::AllProps() const {
    std::vector<const TPropInfo*> out;
    if (parent) out = parent->AllProps();
    for (const auto& p : props) {
        // A redeclared property replaces the inherited one in place.
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const TPropInfo* q) { return SameText(q->name, p.name); });
        if (it != out.end())
            *it = &p;
        else
            out.push_back(&p);
    }
    return out;
}

const TPropInfo* TClassInfo::FindProp(const std::string& name) const {
    for (const auto& p : props)
        if (SameText(p.name, name)) return &p;
    return parent ? parent->FindProp(name) : nullptr;
}

bool TClassInfo::InheritsFrom(const std::string& name) const {
    for (const TClassInfo* c = this; c; c = c->parent)
        if (SameText(c->className, name)) return true;
    return false;
}

std::vector<const TPropInfo*> GetPropList(const TObject& obj) {
    std::vector<const TPropInfo*> out;
    for (const TPropInfo* p : obj.ClassInfo().AllProps())
        if (IsSimpleKind(p->kind)) out.push_back(p);
    std::stable_sort(out.begin(), out.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return CompareText(a->name, b->name) < 0;
    });
    return out;
}

int64_t GetOrdProp(const TObject& obj, const TPropInfo& p) { return p.getOrd(obj); }
void SetOrdProp(TObject& obj, const TPropInfo& p, int64_t v) { p.setOrd(obj, v); }
std::string GetStrProp(const TObject& obj, const TPropInfo& p) { return p.getStr(obj); }
void SetStrProp(TObject& obj, const TPropInfo& p, const std::string& v) { p.setStr(obj, v); }

const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info{"TObject", nullptr, {}};
    return info;
}

const TMethodEntry* TObject::MethodAddress(const std::string&) const { return nullptr; }

KES_CLASS_INFO(TPersistent, TObject) {}

KES_CLASS_INFO(TComponent, TPersistent) {
    t.Str("Name", &TComponent::Name, &TComponent::SetName)
        .Int("Tag", &TComponent::Tag, &TComponent::SetTag);
}

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) {
        app_ = owner_->app_;
        owner_->Insert(this);
    }
}

TComponent::~TComponent() {
    state_ |= csDestroying;
    DestroyComponents();
    if (owner_) owner_->Remove(this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        last->owner_ = nullptr;
        components_.pop_back();
        delete last;
    }
}

void TComponent::Remove(TComponent* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : components_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::SetDesigning(bool on) {
    if (on)
        state_ |= csDesigning;
    else
        state_ &= ~csDesigning;
}

}  // namespace kes
