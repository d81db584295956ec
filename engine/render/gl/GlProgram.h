#pragma once
#include <epoxy/gl.h>

#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// One linked shader program with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; the version line is chosen for desktop GL or GLES. False with the
    /// compiler's message in `error`.
    bool Build(bool gles, const char* vertexBody, const char* fragmentBody, std::string& error);
    /// Makes the program current.
    void Use() const { glUseProgram(m_id); }
    /// Location of a uniform (-1 when the shader has none of that name).
    GLint Uniform(const char* name);
    /// Uniform setters by name.
    void Set(const char* name, float v) { glUniform1f(Uniform(name), v); }
    void Set(const char* name, int v) { glUniform1i(Uniform(name), v); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vector4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Color& c) { glUniform4f(Uniform(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4& m);
    void Set(const char* name, const glm::mat3& m);

private:
    GLuint m_id = 0;
    std::map<std::string, GLint> m_uniforms;
};
