/*
 * Builds a shader program from two GLSL bodies and sets its uniforms by name. Build puts a version
 * header before each body, compiles both, links them and passes back the driver's log when a step
 * fails. The setters find their location through Uniform, which asks GL once per name. glUniform
 * calls write to the current program, so Use must come before any Set.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace {
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The buffer has at least one zeroed char, so an empty log still reads as a valid empty
        // string.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

bool GlProgram::Build(bool gles, const char* vertexBody, const char* fragmentBody,
                      std::string& error) {
    // The same bodies serve both: only the version line and the precision differ.
    const std::string head = gles
                                 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragmentBody, error);
    if (!fs) {
        // No program owns the vertex shader yet, so it must be deleted here.
        glDeleteShader(vs);
        return false;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // Attached shaders are only marked for deletion; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(m_id, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetProgramInfoLog(m_id, len, nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    const GLint loc = glGetUniformLocation(m_id, name);
    // A location of -1 is remembered too; glUniform calls ignore it, so setting a uniform the
    // shader lacks does nothing.
    m_uniforms.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, const Matrix4& m) {
    // glm stores matrices column by column as GL expects, hence no transpose.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
