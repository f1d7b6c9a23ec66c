// Classes.h - the component model: objects with class tables, components with owners.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/TypInfo.h"

namespace kes {

class TApplication;

// Declares a class's published table; the .cpp defines StaticClassInfo().
#define KES_CLASS(Name)                                                   \
public:                                                                   \
    static const ::kes::TClassInfo& StaticClassInfo();                    \
    const ::kes::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

// Defines a class's published table in its .cpp, the class and its base named once:
//   KES_CLASS_INFO(TLabel, TControl) { t.Str("Caption", ...).Bool(...); }
// `t` adds the class's own properties, in declared order, after the inherited ones.
#define KES_CLASS_INFO(Name, Base)                                                        \
    static void Name##Published(::kes::PropTable<Name>& t);                              \
    const ::kes::TClassInfo& Name::StaticClassInfo() {                                    \
        static const ::kes::TClassInfo info =                                             \
            ::kes::MakeClassInfo<Name>(#Name, &Base::StaticClassInfo(), &Name##Published); \
        return info;                                                                      \
    }                                                                                     \
    static void Name##Published([[maybe_unused]] ::kes::PropTable<Name>& t)

template <class C>
TClassInfo MakeClassInfo(const char* name, const TClassInfo* base, void (*publish)(PropTable<C>&)) {
    TClassInfo info{name, base, {}};
    PropTable<C> table(info);
    publish(table);
    return info;
}

class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }
    std::string ClassName() const { return ClassInfo().className; }
    bool InheritsFrom(const std::string& className) const {
        return ClassInfo().InheritsFrom(className);
    }
    // Published methods by name; forms publish their event handlers here.
    virtual const TMethodEntry* MethodAddress(const std::string& name) const;
};

class TPersistent : public TObject {
    KES_CLASS(TPersistent)
};

// Component state flags.
constexpr unsigned csLoading = 1u << 0;
constexpr unsigned csReading = 1u << 1;
constexpr unsigned csDesigning = 1u << 2;
constexpr unsigned csDestroying = 1u << 3;

class TComponent : public TPersistent {
    KES_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int32_t Tag() const { return tag_; }
    void SetTag(int32_t t) { tag_ = t; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int i) const { return components_[size_t(i)]; }
    TComponent* FindComponent(const std::string& name) const;

    unsigned ComponentState() const { return state_; }
    bool IsLoading() const { return (state_ & (csLoading | csReading)) != 0; }
    bool IsDesigning() const { return (state_ & csDesigning) != 0; }
    bool IsDestroying() const { return (state_ & csDestroying) != 0; }
    void SetDesigning(bool on);
    // The design reader brackets a component's stored values with these.
    void BeginLoading() { state_ |= csLoading | csReading; }
    void EndReading() { state_ &= ~csReading; }
    // Runs after every stored value of the owner's design has been applied.
    virtual void Loaded() { state_ &= ~(csLoading | csReading); }

    // The application this component lives in (inherited from the owner).
    TApplication* Application() const { return app_; }

protected:
    // Destroys the owned components, last created first. Derived destructors that need
    // their children gone before their own members call this first.
    void DestroyComponents();
    void SetApplication(TApplication* app) { app_ = app; }

private:
    void Insert(TComponent* c) { components_.push_back(c); }
    void Remove(TComponent* c);

    std::string name_;
    int32_t tag_ = 0;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    unsigned state_ = 0;
    TApplication* app_ = nullptr;
};

}  // namespace kes
