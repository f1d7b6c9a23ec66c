// Designer.h - window designs kept as text: the parser, the class registry and the reader
// that builds a form's components through their published properties.
//
// The format, one item a line:
//   object Name: TClass          begins a component (nested objects are its children)
//     Prop = 123 | -5            integers
//     Prop = 'text'#13#10'more'  strings: quoted parts and character codes, joined
//     Prop = Ident               enumerations, Booleans, colour names, event handlers
//     Prop = [a, b]              sets
//     Prop.Sub = value           a property of a nested object (Font.Height)
//     Items = ('a' 'b' ...)      string lists; may span lines
//   end
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Classes.h"
#include "toolkit/SysUtils.h"

namespace kes {

class TCustomForm;

class EDesignError : public Exception {
public:
    using Exception::Exception;
};

struct DesignValue {
    enum class Kind { Integer, String, Ident, Set, List } kind = Kind::Integer;
    int64_t integer = 0;
    std::string text;                // String and Ident
    std::vector<std::string> items;  // Set and List
};

struct DesignNode {
    std::string name;
    std::string className;
    std::vector<std::pair<std::string, DesignValue>> props;
    std::vector<DesignNode> children;
};

DesignNode ParseDesign(std::string_view text);

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
void RegisterComponentClass(const std::string& className, TComponentFactory factory);
template <class C>
void RegisterComponentClass() {
    RegisterComponentClass(C::StaticClassInfo().className,
                           [](TComponent* owner) -> TComponent* { return new C(owner); });
}

// Applies one design value through a property's setter.
void ApplyDesignValue(TObject& obj, const std::string& propPath, const DesignValue& v,
                      const TObject* methodOwner);

class TDesignReader {
public:
    // Builds the form's components from its DesignText(): each is created in the loading
    // state, gets its stored values and its parent, then all get Loaded in creation order.
    static void Read(TCustomForm& form);
};

}  // namespace kes
