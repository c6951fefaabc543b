#pragma once
// Named colours of a material, such as "_TintColor"; images and particle systems that use the
// material multiply their colour by its "_TintColor".
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace posy {

class Material : public Component {
public:
    void setColor(const std::string& property, Color c) { colors_[property] = c; }
    Color getColor(const std::string& property) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? Color::white() : it->second;
    }
    bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }
    Color tint() const { return getColor("_TintColor"); }

private:
    std::map<std::string, Color> colors_;
};

}  // namespace posy
