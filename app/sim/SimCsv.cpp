/*
 * Turns a run into three CSV texts (trades, players, settings) and reads them back from a folder.
 * Writing puts each value through Field and Row under a fixed header. Reading goes the other way:
 * ReadFile loads the text, SplitRecords cuts it into records, Records checks the header and the
 * field counts, and a FieldReader converts the columns by position. The reading functions return
 * an empty string on success and otherwise a message naming the file. Header, writer and parser
 * must agree on the order of the columns, so a new column has to be added to all three.
 */
#include "app/sim/SimCsv.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/sim/SimFigures.h"

namespace sim {

namespace {

// Reading compares this text in full with the first record of the file, so renaming or moving a
// column makes files written earlier unreadable.
constexpr const char* kTradesHeader =
    "player,seed,strategy,trade,level,outcome,gave,got,earned,stars,paid,doubled,rank,"
    "balance,vip,value_before,shop_buys,shop_sells,unlocks,doubles,other,value";
constexpr const char* kPlayersHeader =
    "player,seed,strategy,failed,failure,trades,value,stars,rank,wins,draws,losses,cancels,"
    "unlocked";
constexpr const char* kSettingsHeader = "key,value";

// Quotes a value when it holds a comma, a quote or a line break, and doubles the quotes inside:
// a"b becomes "a""b". SplitRecords undoes exactly this.
std::string Field(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

template <class... T>
std::string Row(const T&... fields) {
    std::string out;
    // The fold over the comma operator runs left to right, so the fields keep their order and just
    // the first goes without a comma before it.
    bool first = true;
    ((out += (first ? "" : ",") + Field(fields), first = false), ...);
    return out + "\n";
}

std::string Num(int64_t v) {
    return std::to_string(v);
}

// One CSV text split into records of fields; a quoted field may hold commas, quotes and line
// breaks. Each record keeps the line it starts on.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

// Walks the text once, character by character, with two flags as its state. On an error, out keeps
// the records finished before it.
std::string SplitRecords(const std::string& text, const std::string& name,
                         std::vector<Record>& out) {
    Record rec;
    std::string field;
    // fieldStarted tells a quoted empty field from nothing at all: a line holding just "" is a
    // record with one empty field, while a blank line is skipped. It also marks a quote as
    // misplaced once a field has begun.
    bool quoted = false, fieldStarted = false;
    int line = 1;
    rec.line = 1;
    const auto endRecord = [&] {
        // A blank line holds no record.
        if (rec.fields.empty() && field.empty() && !fieldStarted) return;
        // No comma follows the last field, so it is added here. That is also why "a," yields two
        // fields, the second one empty.
        rec.fields.push_back(field);
        out.push_back(std::move(rec));
        // The moved-from record is replaced by a fresh one, whose line stays 0 until the caller
        // sets it.
        rec = Record{};
        field.clear();
        fieldStarted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // Two quotes in a row stand for one quote in the value, so the second is skipped;
                // a single one closes the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    if (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '\n' &&
                        text[i + 1] != '\r')
                        return name + " line " + std::to_string(line) +
                               ": a quoted field goes on after its closing quote";
                }
            } else {
                // Line breaks inside quotes count too, so that later messages name the right line.
                // A \r\n counts once, by its \n.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            rec.fields.push_back(field);
            field.clear();
            fieldStarted = false;
        } else if (c == '\n' || c == '\r') {
            // \n, \r\n and a lone \r each end a record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRecord();
            // Set after blank lines as well, since endRecord returns early for them and the next
            // record still needs its true starting line.
            rec.line = ++line;
        } else if (c == '"') {
            return name + " line " + std::to_string(line) + ": a quote inside an unquoted field";
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // An open quote swallows the rest of the text, so the message names the line where the record
    // began, not the end of the file.
    if (quoted) return name + " line " + std::to_string(rec.line) + ": a quoted field never ends";
    // The last record may end without a line break.
    if (fieldStarted || !rec.fields.empty()) endRecord();
    return "";
}

// Reads the records of a file with the expected header; the rows are handed on without it.
std::string Records(const std::string& text, const std::string& name, const char* header,
                    size_t fields, std::vector<Record>& rows) {
    std::vector<Record> all;
    if (std::string error = SplitRecords(text, name, all); !error.empty()) return error;
    std::string expected = std::string(header) + "\n", got;
    if (all.empty()) return name + " line 1: empty; expected the header " + header;
    // The header is compared after splitting, so it matches whatever line ending the file uses.
    for (size_t i = 0; i < all[0].fields.size(); ++i) got += (i ? "," : "") + all[0].fields[i];
    if (got + "\n" != expected)
        return name + " line 1: expected the header " + header + ", got '" + got.substr(0, 60) +
               "'";
    for (size_t i = 1; i < all.size(); ++i) {
        // FieldReader indexes the fields without a check of its own; this count is what keeps its
        // positions in range.
        if (all[i].fields.size() != fields)
            return name + " line " + std::to_string(all[i].line) + ": expected " +
                   std::to_string(fields) + " fields, got " + std::to_string(all[i].fields.size());
        rows.push_back(std::move(all[i]));
    }
    return "";
}

// Reads the fields of one record by position, remembering the first that is wrong.
class FieldReader {
public:
    // Keeps references to the record and the name, so both must outlive the reader.
    FieldReader(const Record& r, const std::string& name, const char* header)
        : m_r(r), m_name(name), m_header(header) {}

    template <class T>
    void Int(size_t i, T& out, int64_t lo, int64_t hi) {
        // The whole field must be a number: "12x", " 12" and "+5" are refused, and so is a value
        // too large for int64_t. The range is checked before the cast, so with limits that fit T
        // nothing is cut off. On an error, out keeps its old value.
        const std::string& s = m_r.fields[i];
        int64_t v = 0;
        const auto [stop, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || stop != s.data() + s.size() || v < lo || v > hi)
            return Bad(i, "expected a whole number");
        out = static_cast<T>(v);
    }
    void Bool(size_t i, bool& out) {
        const std::string& s = m_r.fields[i];
        if (s != "0" && s != "1") return Bad(i, "expected 0 or 1");
        out = s == "1";
    }
    void Text(size_t i, std::string& out) { out = m_r.fields[i]; }
    // One of a few words; `expected` lists them for the message.
    template <class Words>
    void Word(size_t i, std::string& out, const Words& words, const char* expected) {
        // The word is stored even when it is not in the list; the caller drops the row once it
        // sees the error.
        out = m_r.fields[i];
        for (const char* w : words)
            if (out == w) return;
        Bad(i, expected);
    }
    const std::string& error() const { return m_error; }

private:
    void Bad(size_t i, const char* what) {
        // The first error wins, so callers can read all columns and check error() once at the end.
        if (!m_error.empty()) return;
        // The column's name, from the header.
        std::string column;
        size_t start = 0;
        const std::string h = m_header;
        // Steps through the header up to column i. For "key,value" and i = 1, the first pass gives
        // "key" and sets start to 4; the second finds no comma, takes the length 9 as the end and
        // gives "value".
        for (size_t k = 0; k <= i; ++k) {
            const size_t comma = std::min(h.find(',', start), h.size());
            column = h.substr(start, comma - start);
            start = comma + 1;
        }
        m_error = m_name + " line " + std::to_string(m_r.line) + ": " + column + ": " + what +
                  ", got '" + m_r.fields[i].substr(0, 40) + "'";
    }

    const Record& m_r;
    const std::string& m_name;
    const char* m_header;
    std::string m_error;
};

std::string ReadFile(const std::filesystem::path& path, std::string& out) {
    // Binary mode leaves the line endings as they are in the file; SplitRecords handles them.
    std::ifstream in(path, std::ios::binary);
    if (!in) return path.string() + ": cannot be read";
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return "";
}

}  // namespace

std::string TradesCsv(const Run& run) {
    std::string out = std::string(kTradesHeader) + "\n";
    // The arguments follow kTradesHeader column by column, with flags written as 0 or 1, the two
    // forms FieldReader::Bool accepts.
    for (const TradeRow& t : run.trades)
        out += Row(Num(t.player), Num(t.seed), t.strategy, Num(t.trade), Num(t.level), t.outcome,
                   Num(t.gave), Num(t.got), Num(t.earned), Num(t.stars), Num(t.paid),
                   Num(t.doubled ? 1 : 0), Num(t.rank), Num(t.balance), Num(t.vip ? 1 : 0),
                   Num(t.valueBefore), Num(t.shopBuys), Num(t.shopSells), Num(t.unlocks),
                   Num(t.doubles), Num(t.other), Num(t.value));
    return out;
}

std::string PlayersCsv(const Run& run) {
    std::string out = std::string(kPlayersHeader) + "\n";
    for (const PlayerRow& p : run.players)
        out += Row(Num(p.player), Num(p.seed), p.strategy, Num(p.failed ? 1 : 0), p.failure,
                   Num(p.trades), Num(p.value), Num(p.stars), Num(p.rank), Num(p.wins),
                   Num(p.draws), Num(p.losses), Num(p.cancels), Num(p.unlocked));
    return out;
}

std::string SettingsCsv(const Run& run) {
    std::string out = std::string(kSettingsHeader) + "\n";
    for (const auto& [key, value] : run.settings) out += Row(key, value);
    return out;
}

// Adds to run.trades row by row, so after an error the rows before the bad one are already in run.
std::string ParseTradesCsv(const std::string& text, const std::string& name, Run& run) {
    std::vector<Record> rows;
    if (std::string error = Records(text, name, kTradesHeader, 22, rows); !error.empty())
        return error;
    for (const Record& r : rows) {
        TradeRow t;
        FieldReader f(r, name, kTradesHeader);
        f.Int(0, t.player, 0, INT_MAX);
        f.Int(1, t.seed, 0, UINT32_MAX);
        f.Text(2, t.strategy);
        f.Int(3, t.trade, 0, INT_MAX);
        f.Int(4, t.level, 0, INT_MAX);
        f.Word(5, t.outcome, Outcomes::kNames, "expected win, draw, loss or cancel");
        f.Int(6, t.gave, INT_MIN, INT_MAX);
        f.Int(7, t.got, INT_MIN, INT_MAX);
        f.Int(8, t.earned, INT64_MIN, INT64_MAX);
        f.Int(9, t.stars, INT_MIN, INT_MAX);
        f.Int(10, t.paid, 0, INT_MAX);
        f.Bool(11, t.doubled);
        f.Int(12, t.rank, INT_MIN, INT_MAX);
        f.Int(13, t.balance, INT_MIN, INT_MAX);
        f.Bool(14, t.vip);
        // Columns 15 to 21 are the seven 64-bit amounts; the list must stay in header order.
        size_t i = 15;
        for (int64_t* v : {&t.valueBefore, &t.shopBuys, &t.shopSells, &t.unlocks, &t.doubles,
                           &t.other, &t.value})
            f.Int(i++, *v, INT64_MIN, INT64_MAX);
        if (!f.error().empty()) return f.error();
        run.trades.push_back(std::move(t));
    }
    return "";
}

std::string ParsePlayersCsv(const std::string& text, const std::string& name, Run& run) {
    std::vector<Record> rows;
    if (std::string error = Records(text, name, kPlayersHeader, 14, rows); !error.empty())
        return error;
    for (const Record& r : rows) {
        PlayerRow p;
        FieldReader f(r, name, kPlayersHeader);
        f.Int(0, p.player, 0, INT_MAX);
        f.Int(1, p.seed, 0, UINT32_MAX);
        f.Text(2, p.strategy);
        f.Bool(3, p.failed);
        // Free text, which may hold commas or line breaks because Field quotes them.
        f.Text(4, p.failure);
        f.Int(5, p.trades, 0, INT_MAX);
        f.Int(6, p.value, INT64_MIN, INT64_MAX);
        f.Int(7, p.stars, INT_MIN, INT_MAX);
        f.Int(8, p.rank, INT_MIN, INT_MAX);
        f.Int(9, p.wins, 0, INT_MAX);
        f.Int(10, p.draws, 0, INT_MAX);
        f.Int(11, p.losses, 0, INT_MAX);
        f.Int(12, p.cancels, 0, INT_MAX);
        f.Int(13, p.unlocked, 0, INT_MAX);
        if (!f.error().empty()) return f.error();
        run.players.push_back(std::move(p));
    }
    return "";
}

std::string ParseSettingsCsv(const std::string& text, const std::string& name, Run& run) {
    std::vector<Record> rows;
    if (std::string error = Records(text, name, kSettingsHeader, 2, rows); !error.empty())
        return error;
    // Keys and values are taken as they stand, in file order, and a repeated key is not refused.
    for (const Record& r : rows) run.settings.emplace_back(r.fields[0], r.fields[1]);
    return "";
}

// Stops at the first file that fails, leaving in run what was read until then. The parsers append,
// so pass an empty Run unless the rows are meant to be added to it.
std::string ReadRunFolder(const std::string& dir, Run& run) {
    namespace fs = std::filesystem;
    const struct {
        const char* file;
        // The parsers share one signature, so a single loop can read and report on all the files.
        std::string (*parse)(const std::string&, const std::string&, Run&);
    } files[] = {{"settings.csv", ParseSettingsCsv},
                 {"players.csv", ParsePlayersCsv},
                 {"trades.csv", ParseTradesCsv}};
    for (const auto& f : files) {
        const fs::path path = fs::path(dir) / f.file;
        std::string text;
        if (std::string error = ReadFile(path, text); !error.empty()) return error;
        if (std::string error = f.parse(text, path.string(), run); !error.empty()) return error;
    }
    return "";
}

}  // namespace sim
