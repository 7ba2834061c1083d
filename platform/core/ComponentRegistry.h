#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Platform {

// Maps the component type names used in scene and template files to classes. The runtime
// registers its own components; each layer registers its own (e.g. the game's screens) before
// loading a scene that names them.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  template <class T>
  void Register() {
    Register(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
  }
  void Register(std::string typeName, Factory factory);
  bool Has(std::string_view typeName) const;
  // Throws NotFoundError naming the type when it is not registered.
  std::unique_ptr<Component> Create(std::string_view typeName) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace Platform
