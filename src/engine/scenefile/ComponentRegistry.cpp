/*
 * Looks up component types and mesh generators by name; both finders return null for an unknown
 * name.
 */
#include "engine/scenefile/ComponentRegistry.h"

namespace engine {

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, type] : types_) names.push_back(name);
    return names;
}

void ComponentRegistry::AddMeshGenerator(const std::string& name, MeshGenerator generator) {
    // A generator added under a taken name replaces the earlier one.
    meshes_[name] = std::move(generator);
}

const ComponentRegistry::MeshGenerator* ComponentRegistry::FindMeshGenerator(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

}  // namespace engine
