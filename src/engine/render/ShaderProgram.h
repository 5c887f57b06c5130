#pragma once
// A linked GL program made from a vertex and a fragment shader body. The version line (desktop 3.30 core
// or ES 3.00) is put in front of both, so one source serves both kinds of context.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"

namespace engine::render {

class ShaderProgram {
  public:
    // Compiles and links; throws std::runtime_error with the compiler's log on failure.
    ShaderProgram(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const;
    // Uniform setters of the program in use; a name the program does not have is ignored.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const glm::ivec3& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const Matrix4x4& value);

  private:
    int Location(const char* name);
    unsigned program_ = 0;
    uint64_t context_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine::render
