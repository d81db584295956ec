#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/services/TagNode.h"

namespace Zev {

/// One named line of values in a tag file.
class TagLine : public TagNode {
public:
    /// An empty line named `name`.
    explicit TagLine(std::string name = "");

    /// The values as text; index 0 is the first value after the name.
    std::vector<std::string> m_tags;

    /// Number of values.
    int Count() const { return static_cast<int>(m_tags.size()); }
    /// The raw text of a value ("" outside the line).
    std::string GetOrgArg(int argc) const;
    /// Removes every value.
    void Clear() { m_tags.clear(); }

    /// A value as text, with one pair of surrounding double quotes removed.
    bool GetArgString(int argc, std::string& ret) const;
    /// A value as a 32-bit signed decimal integer.
    bool GetArgInt(int argc, int32_t& ret) const;
    /// A value as a 32-bit unsigned decimal integer.
    bool GetArgDword(int argc, uint32_t& ret) const;
    /// A value as a 64-bit signed decimal integer.
    bool GetArgInt64(int argc, int64_t& ret) const;
    /// A value as a floating-point number.
    bool GetArgFloat(int argc, float& ret) const;
    /// A value as a yes/no flag (TRUE/YES/1/Y... or FALSE/NO/0/N...).
    bool GetArgBool(int argc, bool& ret) const;
    /// A vector value of two numbers.
    bool GetArgVector2(int argc, Vector2& ret) const;
    /// A vector value of three numbers.
    bool GetArgVector3(int argc, Vector3& ret) const;
    /// A vector value r, g, b, a; without bForceFloat, values above 1 are read as 0..255.
    bool GetArgColor(int argc, Color& ret, bool bForceFloat) const;
    /// GetArgColor without bForceFloat.
    bool GetArgRawFloatColor(int argc, Color& ret) const;
    /// A vector value x, y, z, w, optionally divided by its length.
    bool GetArgQuaternion(int argc, Quaternion& ret, bool bNormalized) const;
    /// Not supported by the format: always false.
    bool GetArgInt2(int argc, glm::ivec2& ret) const;
    /// Not supported by the format: always false.
    bool GetArgWord(int argc, uint16_t& ret) const;

    /// Appends a text value, in double quotes when asked.
    void AddTag(const std::string& tag, bool bAddQuotes);
    /// Appends an integer.
    void AddTagInt(int32_t v);
    /// Appends an unsigned integer.
    void AddTagDword(uint32_t v);
    /// Appends a floating-point number.
    void AddTagFloat(float v);
    /// Appends "1" or "0".
    void AddTagBool(bool v);
    /// Appends "[x y]".
    void AddTagVector2(const Vector2& v);
    /// Appends "[x y]".
    void AddTagInt2(int x, int y);
    /// Appends "[x y z]".
    void AddTagVector3(const Vector3& v);
    /// Appends "[x y z]".
    void AddTagInt3(int x, int y, int z);
    /// Appends "[r g b a]".
    void AddTagColor(const Color& c);
    /// Appends "[x y z w]".
    void AddTagQuaternion(const Quaternion& q);

    /// The name followed by each value, each after one space.
    void ToString(std::string& out) const;

private:
    // Reads `count` numbers from a vector value; false when it is not one.
    bool ReadVector(int argc, float* out, int count) const;
};

}  // namespace Zev
