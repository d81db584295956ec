#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Vector and rotation types used throughout the engine and the game.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
