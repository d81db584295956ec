/*
 * Pins down a text format of named directories in braces, holding lines of values and further
 * directories. Most tests give text to a TagFile, where 0 means loaded and 1 refused, and then
 * read the tree under m_root. Others call the steps beneath that directly: TagNode splits text
 * into lines and tokens, and TagLine turns tokens into typed values and back. The tests on files
 * and resources need the engine harness, because LoadResource finds its text in the engine's
 * resources and reports trouble in the log.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/services/TagFile.h"
#include "support/EngineHarness.h"

using Zev::TagDir;
using Zev::TagFile;
using Zev::TagLine;
using Zev::TagNode;
// The s suffix keeps a literal's embedded NUL and its exact length.
using namespace std::string_literals;

namespace {

// The values of a line, or {"<none>"} when the root has no such line.
std::vector<std::string> Values(TagFile& f, const std::string& name) {
    // The marker tells a missing line from one that has a name but no values, which would give an
    // empty list. With several lines of one name, GetTag answers the first.
    TagLine* l = f.m_root->GetTag(name);
    if (!l) return {"<none>"};
    return l->m_tags;
}

struct LoadCase {
    const char* what;
    std::string text;
    int result;
};

TEST(ServicesTagFormat, LoadsOrRefusesWholeTexts) {
    // The header must be the very first line, though blank lines and comments may stand between it
    // and its brace. Closing braces may be missing at the end of the text, even for several
    // levels. A NUL counts as the end: a brace behind it is not seen, so that header is refused.
    const std::vector<LoadCase> cases = {
        {"the plain example", "Menu\n{\nPLAY \"Play now\" // comment\n}\n", 0},
        {"line feed before the header", "\nMenu\n{\n}\n", 1},
        {"comment before the header", "// c\nMenu\n{\n}\n", 1},
        {"blank line before the header", "  \nMenu\n{\n}\n", 1},
        {"header of three tokens", "Menu a b\n{\n}\n", 1},
        {"header with a bad name", "Me.nu\n{\n}\n", 1},
        {"header not followed by a brace", "Menu\nPLAY x\n", 1},
        {"text ends after the header", "Menu\n", 1},
        {"empty text", "", 1},
        {"blank lines between header and brace", "Menu\n\n   \n// c\n{\nA 1\n}", 0},
        {"missing closing brace", "Menu\n{\nA 1\nSub\n{\nB 2\n", 0},
        {"nested header of three tokens", "Menu\n{\nSub x y\n{\n}\n}\n", 1},
        {"a NUL ends the text", "Menu\n{\nA 1\n}\0garbage\n{"s, 0},
        {"a NUL before the brace", "Menu\n\0{\n}"s, 1},
    };
    for (const LoadCase& c : cases) {
        TagFile f;
        EXPECT_EQ(f.LoadFromData(c.text), c.result) << c.what;
    }
}

TEST(ServicesTagFormat, ExampleFileGivesRootAndOneLine) {
    TagFile f;
    ASSERT_EQ(f.LoadFromData("Menu\n{\nPLAY \"Play now\" // comment\n}\n"), 0);
    EXPECT_EQ(f.m_root->m_name, "Menu");
    // The attribute is optional, and a header of one token leaves it unset, which is not the same
    // as setting it to an empty string.
    EXPECT_FALSE(f.m_root->m_attribute.has_value());
    ASSERT_EQ(f.m_root->m_lines.size(), 1u);
    EXPECT_EQ(f.m_root->m_lines[0]->m_name, "PLAY");
    EXPECT_EQ(Values(f, "PLAY"), std::vector<std::string>{"Play now"});
    EXPECT_EQ(f.m_root->m_lines[0]->m_parent, f.m_root.get());
}

TEST(ServicesTagFormat, LineBreakRunsEndOneLine) {
    // GetLine shortens data from the front, which is what ends the loop. The run "\n\n\r\n" counts
    // as a single break, so no empty line appears between "a" and "b", and "b" is delivered
    // although no break follows it.
    std::string_view data = "a\n\n\r\nb";
    std::string_view line;
    std::vector<std::string> lines;
    while (TagNode::GetLine(data, line)) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

struct TokenCase {
    const char* line;
    std::vector<std::string> tokens;
};

TEST(ServicesTagFormat, CleansAndTokenisesLines) {
    // Double quotes protect a # but single quotes do not, so 'x # y' is cut to x. A bracket group
    // ends at the first closing bracket of its own kind: [(1 2) 3] stays whole, while [a [b] c]
    // splits after [b]. An unclosed quote or bracket runs to the end of the line. A quote inside a
    // token is an ordinary character, and a single slash starts no comment.
    const std::vector<TokenCase> cases = {
        {"KEY \"a # b\" // gone", {"KEY", "a # b"}},
        {"KEY 'x # y'", {"KEY", "x"}},
        {"KEY [1 2 3]", {"KEY", "[1 2 3]"}},
        {"KEY [(1 2) 3]", {"KEY", "[(1 2) 3]"}},
        {"KEY [a [b] c]", {"KEY", "[a [b]", "c]"}},
        {"KEY (a b) c", {"KEY", "(a b)", "c"}},
        {"KEY [1 2", {"KEY", "[1 2"}},
        {"KEY \"open quote", {"KEY", "open quote"}},
        {"KEY a/b /", {"KEY", "a/b", "/"}},
        {"KEY a\"b c", {"KEY", "a\"b", "c"}},
        {"\tKEY\t\x01v  ", {"KEY", "v"}},
        {"# only a comment", {}},
        {"KEY \"\" x", {"KEY", "", "x"}},
        {"KEY \"a\"\"b\"", {"KEY", "a", "b"}},
    };
    for (const TokenCase& c : cases) EXPECT_EQ(TagNode::TokenizeLine(c.line), c.tokens) << c.line;
    // Cleaning removes the comment and the outer spaces but leaves quotes in place. The stray
    // quote goes later, when the line is split into tokens.
    EXPECT_EQ(TagNode::CleanString("KEY 'x # y'"), "KEY 'x");
    EXPECT_EQ(TagNode::CleanString("  a / b  "), "a / b");
    EXPECT_TRUE(TagNode::IsWhiteSpace('\x1e'));
    EXPECT_FALSE(TagNode::IsWhiteSpace('\x1f'));
    // Where char is signed this byte is negative, so a plain "less than" test for control
    // characters would take it for white space and split words inside accented letters.
    EXPECT_FALSE(TagNode::IsWhiteSpace('\xc3'));  // UTF-8 bytes are text
    EXPECT_TRUE(TagNode::IsValidTagName("Toy_01-b"));
    EXPECT_FALSE(TagNode::IsValidTagName(""));
    EXPECT_FALSE(TagNode::IsValidTagName("a.b"));
}

TEST(ServicesTagFormat, NestedDirectoriesAndBraceLines) {
    TagFile f;
    // The blank line between Deeper and its brace is allowed. The brace after bad.name opens no
    // level, so C still belongs to Root and the single closing brace at the end closes Root.
    const char* text =
        "Root attr\n"
        "{\n"
        "  Sub one\n"
        "  {\n"
        "     A 1\n"
        "     Deeper\n"
        "\n"
        "     {\n"
        "       B 2\n"
        "     }\n"
        "  }\n"
        "  Sub two\n"
        "  {\n"
        "  }\n"
        "  bad.name\n"
        "  {\n"
        "  C 3\n"
        "}\n";
    ASSERT_EQ(f.LoadFromData(text), 0);
    EXPECT_EQ(f.m_root->m_name, "Root");
    EXPECT_EQ(f.m_root->m_attribute, "attr");
    ASSERT_EQ(f.m_root->m_dirs.size(), 2u);
    // A name outside the alphabet stays a line, and the brace after it is a line named "{".
    ASSERT_EQ(f.m_root->m_lines.size(), 3u);
    EXPECT_EQ(f.m_root->m_lines[0]->m_name, "bad.name");
    EXPECT_EQ(f.m_root->m_lines[1]->m_name, "{");
    EXPECT_EQ(f.m_root->m_lines[2]->m_name, "C");
    // m_nodes holds both kinds of child together: two directories and three lines.
    EXPECT_EQ(f.m_root->m_nodes.size(), 5u);

    // Directory names and attributes are matched without regard to case, and either slash
    // separates the steps of a path.
    TagDir* deeper = f.GetDir("sub/DEEPER");
    ASSERT_NE(deeper, nullptr);
    EXPECT_EQ(deeper->GetTag("B")->m_tags, std::vector<std::string>{"2"});
    EXPECT_EQ(deeper->m_parent, f.m_root->m_dirs[0]);
    EXPECT_EQ(f.GetDir("Sub\\Deeper"), deeper);
    // With an attribute given, the search goes on past a directory of the right name but the wrong
    // attribute. Without one, the first match wins.
    EXPECT_EQ(f.GetDir("Sub", std::string("TWO")), f.m_root->m_dirs[1]);
    EXPECT_EQ(f.GetDir("Sub"), f.m_root->m_dirs[0]);
    EXPECT_EQ(f.GetDir("Sub", std::string("three")), nullptr);
    EXPECT_EQ(f.GetDir("Nope"), nullptr);
    EXPECT_EQ(f.GetDir(""), f.m_root.get());
    EXPECT_EQ(f.GetDir("", std::string("ATTR")), f.m_root.get());
    EXPECT_EQ(f.GetDir("", std::string("other")), nullptr);
    // A trailing separator names the directory reached, so the attribute is checked on it.
    EXPECT_EQ(f.GetDir("Sub/", std::string("one")), f.m_root->m_dirs[0]);
    // The path has already settled on the first Sub, whose attribute is "one". The second Sub is
    // not tried, unlike in the call without the trailing slash.
    EXPECT_EQ(f.GetDir("Sub/", std::string("two")), nullptr);
    EXPECT_EQ(f.m_root->GetTag("c"), nullptr);  // line names are case-sensitive
}

TEST(ServicesTagFormat, FailedLoadKeepsWhatWasRead) {
    TagFile f;
    // "A 1" is read before the three-token header stops the load, so it stays in the tree. Callers
    // have to go by the result, not by whether the root has content.
    EXPECT_EQ(f.LoadFromData("Root\n{\nA 1\nSub x y\n{\n}\n"), 1);
    EXPECT_EQ(f.m_root->m_lines.size(), 1u);
    EXPECT_TRUE(f.m_root->m_dirs.empty());
    // Each load starts from an empty root.
    EXPECT_EQ(f.LoadFromData("Other\n{\n}"), 0);
    EXPECT_TRUE(f.m_root->m_lines.empty());
    EXPECT_EQ(f.m_root->m_name, "Other");
}

// Stores the values exactly as given, without splitting them into tokens, so "[1 2 3]" is one
// value, as it would be after reading a file.
std::unique_ptr<TagLine> LineOf(std::initializer_list<const char*> values) {
    auto l = std::make_unique<TagLine>("L");
    for (const char* v : values) l->m_tags.emplace_back(v);
    return l;
}

// stored is what the output holds after the call, for refused values as well.
struct VectorCase {
    const char* value;
    bool ok;
    Vector3 stored;
};

TEST(ServicesTagFormat, VectorValues) {
    // Commas and spaces both separate numbers, and round or square brackets are required. A
    // refusal still writes to the output: usually zeros, but "[1 2 3 4]" leaves the three numbers
    // already read. "1-2" is made of number characters and counts as one entry of value 0, whereas
    // "a" makes the whole value fail.
    const std::vector<VectorCase> cases = {
        {"[1 2 3]", true, {1, 2, 3}},    {"(1, 2, 3)", true, {1, 2, 3}},
        {"[1,2,3 ]", true, {1, 2, 3}},   {"[1 2]", false, {0, 0, 0}},
        {"[1 2 3 4]", false, {1, 2, 3}}, {"1 2 3", false, {0, 0, 0}},
        {"[1 2 3", false, {0, 0, 0}},    {"[1.5f -2e1 .25]", true, {1.5f, -20.0f, 0.25f}},
        {"[1-2 2 3]", true, {0, 2, 3}},  // a run that is no number reads as 0
        {"[a 2 3]", false, {0, 0, 0}},
    };
    for (const VectorCase& c : cases) {
        auto l = LineOf({c.value});
        // Starting from 9 shows whether the call wrote anything, since no row expects a 9.
        Vector3 v(9.0f);
        EXPECT_EQ(l->GetArgVector3(0, v), c.ok) << c.value;
        EXPECT_EQ(v, c.stored) << c.value;
    }
    auto l = LineOf({"[4 5]"});
    Vector2 v2(9.0f);
    EXPECT_TRUE(l->GetArgVector2(0, v2));
    EXPECT_EQ(v2, Vector2(4, 5));
    // The line has one value, so index 1 is past its end. The output is reset to zero and does not
    // keep the earlier (4, 5).
    EXPECT_FALSE(l->GetArgVector2(1, v2));
    EXPECT_EQ(v2, Vector2(0, 0));
}

TEST(ServicesTagFormat, ColourAndQuaternionValues) {
    auto owned = LineOf({"[255 128 0 255]", "[1 0.5 0 1]", "[0 0 2 0]", "[0 0 0 0]", "[1 2]"});
    const TagLine& l = *owned;
    Color c;
    // With false as the last argument, byte-style values are brought down to 0..1, so 128 becomes
    // 128 / 255, about 0.502. Values already in that range, as at index 1, stay as they are. With
    // true the numbers come back unscaled.
    EXPECT_TRUE(l.GetArgColor(0, c, false));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_TRUE(l.GetArgColor(1, c, false));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(l.GetArgColor(0, c, true));
    EXPECT_EQ(c, Color(255, 128, 0, 255));
    // This reader scales too: 255 arrives as 1.0, the same as GetArgColor with false.
    EXPECT_TRUE(l.GetArgRawFloatColor(0, c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FALSE(l.GetArgColor(4, c, false));
    // A colour that cannot be read becomes white, where the vectors above fall back to zero.
    EXPECT_EQ(c, Color::White());

    Quaternion q;
    // The text lists x, y, z, w, but the constructor takes w first. With true the result is
    // normalised, so [0 0 2 0] becomes z = 1; with false z stays 2.
    EXPECT_TRUE(l.GetArgQuaternion(2, q, true));
    EXPECT_EQ(q, Quaternion(0, 0, 0, 1));  // w first: (x 0, y 0, z 1, w 0)
    EXPECT_TRUE(l.GetArgQuaternion(2, q, false));
    EXPECT_FLOAT_EQ(q.z, 2.0f);
    EXPECT_TRUE(l.GetArgQuaternion(3, q, true));  // no direction: left as it is, not NaN
    EXPECT_EQ(q, Quaternion(0, 0, 0, 0));
    EXPECT_FALSE(l.GetArgQuaternion(9, q, true));
    // The fallback for a missing value is the identity rotation, unlike the zeros kept from "[0 0
    // 0 0]" just before.
    EXPECT_EQ(q, Quaternion(1, 0, 0, 0));
}

TEST(ServicesTagFormat, ScalarValues) {
    auto owned = LineOf({"yes", "Y", "1", "no", "N", "0", "maybe", "TRUE", "false", "",
                         "-2147483648", "2147483648", "4294967295", "12x", "+7", "2.5", "\"q\""});
    const TagLine& l = *owned;
    // Pairs of an index into the line and the wanted outcome: 1 for true, 0 for false, -1 for
    // refused. Index 99 is past the end and is refused like an unreadable word.
    const std::vector<std::pair<int, int>> bools = {
        {0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, -1}, {7, 1}, {8, 0}, {9, -1}, {99, -1}};
    for (auto [i, want] : bools) {
        // b starts as true, so a refusal that left it untouched would fail the next check: refused
        // values must set it to false.
        bool b = true;
        EXPECT_EQ(l.GetArgBool(i, b), want >= 0) << i;
        EXPECT_EQ(b, want == 1) << i;
    }
    int32_t i32 = 5;
    EXPECT_TRUE(l.GetArgInt(10, i32));
    EXPECT_EQ(i32, INT32_MIN);
    // 2147483648 is one more than a signed 32-bit integer holds. It is refused and the output
    // zeroed, not wrapped round; the 64-bit reader below accepts the same text.
    EXPECT_FALSE(l.GetArgInt(11, i32));
    EXPECT_EQ(i32, 0);
    EXPECT_FALSE(l.GetArgInt(13, i32));
    EXPECT_TRUE(l.GetArgInt(14, i32));
    EXPECT_EQ(i32, 7);
    uint32_t u = 0;
    EXPECT_TRUE(l.GetArgDword(12, u));
    EXPECT_EQ(u, 4294967295u);
    // Index 10 holds a negative number, which an unsigned reader must refuse.
    EXPECT_FALSE(l.GetArgDword(10, u));
    int64_t i64 = 0;
    EXPECT_TRUE(l.GetArgInt64(11, i64));
    EXPECT_EQ(i64, 2147483648LL);
    float f = 1;
    EXPECT_TRUE(l.GetArgFloat(15, f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_FALSE(l.GetArgFloat(9, f));
    EXPECT_FALSE(l.GetArgFloat(6, f));
    EXPECT_EQ(f, 0.0f);
    std::string s = "x";
    EXPECT_TRUE(l.GetArgString(16, s));
    EXPECT_EQ(s, "q");
    EXPECT_FALSE(l.GetArgString(9, s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(l.GetArgString(-1, s));
    // GetOrgArg returns the value with its quotes, where GetArgString strips them. The last index
    // is 16, so 17 is out of range and gives an empty string.
    EXPECT_EQ(l.GetOrgArg(16), "\"q\"");
    EXPECT_EQ(l.GetOrgArg(17), "");
    glm::ivec2 i2(3);
    EXPECT_FALSE(l.GetArgInt2(2, i2));
    uint16_t w = 3;
    EXPECT_FALSE(l.GetArgWord(2, w));
}

TEST(ServicesTagFormat, WritersAndToString) {
    // Each writer adds exactly one value, even for vectors and colours, so the colour ends up at
    // index 9. The identity rotation, built w first, is written x, y, z, w as [0 0 0 1].
    TagLine l("NAME");
    l.AddTag("plain", false);
    l.AddTag("two words", true);
    l.AddTagInt(-3);
    l.AddTagDword(7u);
    l.AddTagFloat(0.5f);
    l.AddTagBool(true);
    l.AddTagBool(false);
    l.AddTagVector2({1, 2});
    l.AddTagInt3(1, 2, 3);
    l.AddTagColor(Color(1, 0.5f, 0, 1));
    l.AddTagQuaternion(Quaternion(1, 0, 0, 0));
    std::string out;
    l.ToString(out);
    EXPECT_EQ(out, "NAME plain \"two words\" -3 7 0.5 1 0 [1 2] [1 2 3] [1 0.5 0 1] [0 0 0 1]");
    // What the writers make reads back.
    std::string s;
    EXPECT_TRUE(l.GetArgString(1, s));
    EXPECT_EQ(s, "two words");
    Color c;
    EXPECT_TRUE(l.GetArgColor(9, c, false));
    EXPECT_EQ(c, Color(1, 0.5f, 0, 1));
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(ServicesTagFormat, BuildsTreesByHand) {
    TagDir root("R");
    TagLine* a = root.AddLine("A");
    TagDir* d = root.AddDir("D", "x");
    // Adding a second "A" makes a new line and leaves the first in place, and GetTag keeps
    // answering the first. m_nodes keeps the order of adding, so the directory stands at index 1
    // between the two lines.
    TagLine* b = root.AddLine("A");
    EXPECT_EQ(root.GetTag("A"), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(d->m_attribute, "x");
    EXPECT_EQ(d->m_parent, &root);
    EXPECT_EQ(root.m_nodes.size(), 3u);
    EXPECT_EQ(root.m_nodes[1]->m_type, TagNode::TagNodeType::TYPE_TAGDIR);
    root.Clear();
    EXPECT_TRUE(root.m_nodes.empty() && root.m_lines.empty() && root.m_dirs.empty());
}

class ServicesTagFiles : public EngineHarness {};

TEST_F(ServicesTagFiles, LoadsFilesAndResources) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tagfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "t.txt";
    // Binary mode keeps the bytes as written on every platform. The load has to skip the
    // byte-order mark, or it would become part of the name Root, and drop the carriage returns, or
    // K's value would end in one.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFRoot\r\n{\r\nK v\r\n}\r\n";
    TagFile f;
    EXPECT_EQ(f.Load(path.string()), 0);
    EXPECT_EQ(f.m_root->m_name, "Root");
    EXPECT_EQ(Values(f, "K"), std::vector<std::string>{"v"});
    EXPECT_EQ(f.Load((dir / "missing.txt").string()), 1);
    std::filesystem::remove_all(dir);

    engine().resources().RegisterText("Text/Test", "T\n{\nX 1\n}");
    EXPECT_EQ(f.LoadResource("Text/Test"), 0);
    EXPECT_EQ(f.m_root->m_name, "T");
    EXPECT_EQ(f.LoadResource("Text/Nothing"), 1);
    // This form takes the text itself instead of a resource name. An optional without a value is
    // treated as a failed load and gives 1.
    EXPECT_EQ(f.LoadResource(engine().resources().LoadText("Text/Test"), false, false), 0);
    EXPECT_EQ(f.LoadResource(std::optional<std::string>{}, false, false), 1);
}

}  // namespace

namespace {

// A text of `depth` directories, each inside the one before; unclosed, as the format allows.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "D\n{\n";
    return text;
}

// A directory whose one line comes after `count` lines of a space each.
std::string BlankLines(int count) {
    // The space on each line matters: a bare run of line feeds would count as one break, and the
    // reader would not meet count separate blank lines.
    std::string text = "Menu\n{\n";
    for (int i = 0; i < count; ++i) text += " \n";
    return text + "A 1\n}\n";
}

struct RefusalCase {
    const char* what;
    std::string text;
    int result;
    const char* error;  // what m_error says ("" for a load)
};

}  // namespace

TEST(ServicesTagFormat, RefusesTooDeepOrBrokenTextsWithAReason) {
    // The root counts as the first level, so 64 nested directories load and 65 do not. One
    // byte-order mark is skipped; a second stays in front of the header's name and makes it
    // invalid.
    const std::vector<RefusalCase> cases = {
        {"nested 40,000 deep", Nested(40000), 1, "nested deeper than 64 levels"},
        {"nested 65 deep", Nested(65), 1, "nested deeper than 64 levels"},
        {"nested 64 deep", Nested(64), 0, ""},
        {"byte-order mark before the header", "\xEF\xBB\xBFMenu\n{\nA 1\n}\n", 0, ""},
        {"200,000 blank lines", BlankLines(200000), 0, ""},
        {"byte-order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBFMenu\n{\n}\n", 1, "tag format"},
        {"line feed before the header", "\nMenu\n{\n}\n", 1, "breaks the tag format"},
    };
    for (const RefusalCase& c : cases) {
        TagFile f;
        EXPECT_EQ(f.LoadFromData(c.text), c.result) << c.what;
        // The empty string is found in any text, so the substring search would prove nothing for a
        // load. Success is compared exactly instead.
        if (c.result == 0)
            EXPECT_EQ(f.m_error, "") << c.what;
        else
            EXPECT_NE(f.m_error.find(c.error), std::string::npos) << c.what << ": " << f.m_error;
    }
}

TEST_F(ServicesTagFiles, ABrokenMissingOrCutFileIsSaidInOneWarning) {
    engine().resources().RegisterText("Text/Deep", Nested(40000));
    engine().resources().RegisterText("Text/Cut", "Menu\n{\n    MB_YES \"YES\"\n");
    // The root's closing brace is absent. That still loads, with result 0, but through
    // LoadResource it also draws a warning.
    const struct {
        const char* name;
        int result;  // what LoadResource answers: a cut file keeps the lines before the cut
        const char* said;
    } cases[] = {
        {"Text/Deep", 1,
         "tag file \"Text/Deep\" is not loaded: directories nested deeper than 64 levels"},
        {"Text/Missing", 1, "tag file \"Text/Missing\" is missing"},
        {"Text/Cut", 0, "tag file \"Text/Cut\" ends before its closing brace (was it cut short?)"},
    };
    for (const auto& c : cases) {
        // Captured lines pile up from one case to the next, so only the growth since this point
        // belongs to the current load.
        const size_t before = Debug::Get().Captured().size();
        TagFile f;
        EXPECT_EQ(f.LoadResource(c.name), c.result) << c.name;
        const auto& lines = Debug::Get().Captured();
        // Exactly one new line is demanded before back() is read, so the text compared is the
        // warning of this very load.
        ASSERT_EQ(lines.size() - before, 1u) << c.name;
        EXPECT_EQ(lines.back().text, c.said);
    }
}
