/*
 * Keeps one process-wide table of component factories, which Register() fills and Create() looks
 * up by type name.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Errors.h"

namespace Platform {

ComponentRegistry& ComponentRegistry::Instance() {
  // Made on first use, so it is ready however early a layer registers its types.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  if (typeName.empty() || !factory) throw ArgumentError("ComponentRegistry: a type needs a name and a factory");
  // Registering a name again replaces its former factory.
  factories_[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  if (it == factories_.end()) throw NotFoundError("Unknown component type " + std::string(typeName));
  return it->second();
}

}  // namespace Platform
