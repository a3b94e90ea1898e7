/*
 * Converts world layouts between JSON text and the layout structs. Reading goes from text to a
 * JSON document, then through one reader function per record type, each of which refuses unknown
 * keys before it takes its fields. A fault anywhere below is thrown as an exception carrying the
 * path of the bad field and becomes an error string in a single place. Writing builds an ordered
 * document with the same keys and prints it with a custom dumper that keeps number lists on one
 * line. A new field has to be added to the key list, the reader and the writer together.
 */
#include "map/layout/ScriptableWorldJson.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace Quarn {

using Json = nlohmann::ordered_json;

namespace {

// Thrown inside the reader; turned into the caller's error text at the top.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the fields of one record, remembering where it is for the messages.
class RecordReader {
public:
    // The object test comes first because the other methods search the node by key. An empty
    // `where` stands for the document root.
    RecordReader(const Json& node, std::string where) : m_Node(node), m_Where(std::move(where)) {
        if (!m_Node.is_object()) {
            Fail("", "expected an object");
        }
    }

    // Joins the record's path and the field with a dot: "Builds[3]" and "Type" give
    // "Builds[3].Type: ...". At the root the field stands alone, and with neither the place reads
    // "(root)".
    [[noreturn]] void Fail(std::string_view field, std::string_view what) const {
        std::string place = m_Where;
        if (!field.empty()) {
            place += place.empty() ? "" : ".";
            place += field;
        }
        throw LayoutError(fmt::format("{}: {}", place.empty() ? "(root)" : place, what));
    }

    // Refuses keys that are not fields of the record.
    void OnlyKeys(std::initializer_list<std::string_view> keys) const {
        // A misspelt optional key would otherwise go unnoticed and leave its field at the default
        // value.
        for (auto it = m_Node.begin(); it != m_Node.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) {
                known = known || it.key() == k;
            }
            if (!known) {
                Fail(it.key(), "unknown field");
            }
        }
    }

    // Returns a pointer into the node, or null if an optional field is absent. A field written as
    // JSON null counts as present, so the type checks of the callers refuse it.
    const Json* Find(std::string_view field, bool required) const {
        auto it = m_Node.find(field);
        if (it == m_Node.end()) {
            if (required) {
                Fail(field, "missing");
            }
            return nullptr;
        }
        return &*it;
    }

    // Takes integers as well as fractions, so 5 and 5.0 are both good coordinates.
    float Number(const Json& v, std::string_view field) const {
        if (!v.is_number()) {
            Fail(field, "expected a number");
        }
        const double d = v.get<double>();
        if (!std::isfinite(d)) {
            Fail(field, "expected a finite number");
        }
        return static_cast<float>(d);
    }

    // An absent optional field leaves `out` untouched, which is how the defaults in the structs,
    // such as a scale of 1, survive. `out` is written component by component, so a fault in the
    // third number leaves the first two already stored.
    void Vector(std::string_view field, Engine::Vector3& out, bool required) const {
        const Json* v = Find(field, required);
        if (v == nullptr) {
            return;
        }
        if (!v->is_array() || v->size() != 3) {
            Fail(field, "expected an array of 3 numbers [x, y, z]");
        }
        for (int i = 0; i < 3; ++i) {
            const float n = Number((*v)[static_cast<std::size_t>(i)], field);
            // The limit holds for each vector read here, scales and rotations included, and its
            // two end values are still allowed.
            if (std::fabs(n) > ScriptableWorldJson::COORDINATE_LIMIT) {
                Fail(field, fmt::format("{} is outside the world's -{} ... {}", n,
                                        ScriptableWorldJson::COORDINATE_LIMIT,
                                        ScriptableWorldJson::COORDINATE_LIMIT));
            }
            out[i] = n;
        }
    }

    void Float(std::string_view field, float& out, bool required) const {
        if (const Json* v = Find(field, required)) {
            out = Number(*v, field);
        }
    }

    void Int(std::string_view field, int32_t& out, bool required) const {
        const Json* v = Find(field, required);
        if (v == nullptr) {
            return;
        }
        // Refuses any number written as a fraction, even a whole one: 3.0 is a float to the parser
        // and fails, while 3 passes.
        if (!v->is_number_integer()) {
            Fail(field, "expected an integer");
        }
        const int64_t n = v->get<int64_t>();
        // Checked in 64 bits before narrowing: 2147483648 is one above the largest int32_t and
        // would not survive the cast.
        if (n < INT32_MIN || n > INT32_MAX) {
            Fail(field, "integer out of range");
        }
        out = static_cast<int32_t>(n);
    }

    void Text(std::string_view field, std::string& out, bool required) const {
        const Json* v = Find(field, required);
        if (v == nullptr) {
            return;
        }
        if (!v->is_string()) {
            Fail(field, "expected a string");
        }
        out = v->get<std::string>();
    }

    // Calls `each(element, "Field[i]")` for every element of an array field.
    template <class F> void List(std::string_view field, bool required, F&& each) const {
        const Json* v = Find(field, required);
        if (v == nullptr) {
            return;
        }
        if (!v->is_array()) {
            Fail(field, "expected an array");
        }
        // Passes each element its own path, so nested lists build up places such as
        // "Builds[3].Base[0]". Elements are visited in file order, and the callbacks append in
        // that order.
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::string place = m_Where.empty() ? "" : m_Where + ".";
            each((*v)[i], fmt::format("{}{}[{}]", place, field, i));
        }
    }

private:
    // A reference, not a copy: the document must outlive the reader.
    const Json& m_Node;
    std::string m_Where;
};

ScriptableBoundInfo ReadBound(const Json& node, const std::string& where) {
    RecordReader r(node, where);
    r.OnlyKeys({"Min", "Max"});
    ScriptableBoundInfo b;
    r.Vector("Min", b.Min, true);
    r.Vector("Max", b.Max, true);
    return b;
}

// An absent list and an empty one give the same result, no boxes; no error is raised for either.
void ReadBounds(const RecordReader& r, std::string_view field, std::vector<ScriptableBoundInfo>& out) {
    r.List(field, false,
           [&](const Json& node, const std::string& where) { out.push_back(ReadBound(node, where)); });
}

ScriptablePlatform ReadPlatform(const Json& node, const std::string& where) {
    RecordReader r(node, where);
    r.OnlyKeys({"Pos", "ConfigId", "RoadType"});
    ScriptablePlatform p;
    r.Vector("Pos", p.Pos, true);
    r.Int("ConfigId", p.ConfigId, true);
    // Read as a plain integer first, since the reader fills an int32_t and not the enum.
    int32_t road = 0;
    r.Int("RoadType", road, true);
    p.RoadType = static_cast<RoadType>(road);
    return p;
}

ScriptableHole ReadHole(const Json& node, const std::string& where) {
    RecordReader r(node, where);
    r.OnlyKeys({"Pos", "Scale", "ConfigId"});
    ScriptableHole h;
    r.Vector("Pos", h.Pos, true);
    r.Vector("Scale", h.Scale, false);
    r.Int("ConfigId", h.ConfigId, true);
    return h;
}

ScriptableBuild ReadBuild(const Json& node, const std::string& where) {
    RecordReader r(node, where);
    r.OnlyKeys({"Pos", "Scale", "RotationY", "Type", "Other", "ConfigId", "Template", "CostItemPos",
                "CostItemRotation", "LevelItemPos", "LevelItemRotation", "Base", "Final", "Walkable",
                "Terrain"});
    ScriptableBuild b;
    r.Vector("Pos", b.Pos, true);
    r.Vector("Scale", b.Scale, false);
    r.Float("RotationY", b.RotationY, false);
    int32_t type = 0;
    r.Int("Type", type, true);
    // Tested before the cast, so a building never carries a type outside 0 to BUILD_TYPE_COUNT -
    // 1. The reader is called directly to give the message the same path as its own checks.
    if (type < 0 || type >= BUILD_TYPE_COUNT) {
        r.Fail("Type", fmt::format("unknown building type {}", type));
    }
    b.Type = static_cast<BuildType>(type);
    r.Int("Other", b.Other, false);
    r.Int("ConfigId", b.ConfigId, true);
    r.Text("Template", b.Template, true);
    r.Vector("CostItemPos", b.CostItemPos, false);
    r.Vector("CostItemRotation", b.CostItemRotation, false);
    r.Vector("LevelItemPos", b.LevelItemPos, false);
    r.Vector("LevelItemRotation", b.LevelItemRotation, false);
    ReadBounds(r, "Base", b.Base);
    ReadBounds(r, "Final", b.Final);
    ReadBounds(r, "Walkable", b.Walkable);
    ReadBounds(r, "Terrain", b.Terrain);
    return b;
}

ScriptableDecoration ReadDecoration(const Json& node, const std::string& where) {
    RecordReader r(node, where);
    r.OnlyKeys({"Pos", "Scale", "BoundMin", "BoundMax", "Template"});
    ScriptableDecoration d;
    r.Vector("Pos", d.Pos, true);
    r.Vector("Scale", d.Scale, false);
    r.Vector("BoundMin", d.BoundMin, true);
    r.Vector("BoundMax", d.BoundMax, true);
    r.Text("Template", d.Template, true);
    return d;
}

ScriptableTreasure ReadTreasure(const Json& node, const std::string& where) {
    RecordReader r(node, where);
    r.OnlyKeys({"Pos", "Scale", "BoundMin", "BoundMax", "DropId"});
    ScriptableTreasure t;
    r.Vector("Pos", t.Pos, true);
    r.Vector("Scale", t.Scale, false);
    r.Vector("BoundMin", t.BoundMin, true);
    r.Vector("BoundMax", t.BoundMax, true);
    r.Int("DropId", t.DropId, true);
    return t;
}

// An empty list becomes an empty array, so the key is still written for a building without boxes.
Json BoundsToJson(const std::vector<ScriptableBoundInfo>& bounds) {
    Json list = Json::array();
    for (const ScriptableBoundInfo& b : bounds) {
        Json o = Json::object();
        o["Min"] = ScriptableWorldJson::VectorToJson(b.Min);
        o["Max"] = ScriptableWorldJson::VectorToJson(b.Max);
        list.push_back(std::move(o));
    }
    return list;
}

// True for an array with no arrays or objects inside, which the dumper puts on one line. An empty
// array passes as well and prints as [].
bool IsFlat(const Json& v) {
    if (!v.is_array()) {
        return false;
    }
    for (const Json& e : v) {
        if (e.is_structured()) {
            return false;
        }
    }
    return true;
}

// Layout values are floats, but JSON numbers are held as doubles, so 0.1f is stored as about
// 0.10000000149. If the double is exactly a float, it is printed as one and comes out as 0.1. A
// double with no exact float, such as 0.1 parsed from text, is printed at double precision so no
// digits are lost.
std::string Scalar(const Json& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        const float f = static_cast<float>(d);
        std::string s = static_cast<double>(f) == d ? fmt::format("{}", f) : fmt::format("{}", d);
        return s;
    }
    return v.dump();
}

// Recursive printer with two spaces per level. The caller has already written the indent or key in
// front of `v`, so the opening bracket goes out without padding; `inner` indents the members and
// `pad` the closing bracket.
void DumpInto(const Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        std::size_t n = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++n) {
            // The key goes through the JSON library to get its quotes and escapes.
            out += inner + Json(it.key()).dump() + ": ";
            DumpInto(it.value(), indent + 1, out);
            out += n + 1 < v.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    } else if (IsFlat(v)) {
        out += "[";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += (i ? ", " : "") + Scalar(v[i]);
        }
        out += "]";
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += inner;
            DumpInto(v[i], indent + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        out += Scalar(v);
    }
}

} // namespace

// On a syntax error `world` is left as it was and `error` starts with `fileName`, which is used
// for messages and not opened here.
bool ScriptableWorldJson::Parse(const std::string& text, const std::string& fileName, ScriptableWorld& world,
                                std::string& error) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions on, only to get the parser's description of the fault.
        try {
            doc = Json::parse(text);
        } catch (const Json::exception& e) {
            error = fmt::format("{}: not valid JSON: {}", fileName, e.what());
        }
        return false;
    }
    return FromJson(doc, fileName, world, error);
}

// Everything is read into a local world that replaces the caller's at the very end, so a faulty
// layout never leaves `world` half filled. The first fault stops the reading, and one error is
// reported per call.
bool ScriptableWorldJson::FromJson(const Json& doc, const std::string& fileName, ScriptableWorld& world,
                                   std::string& error) {
    try {
        ScriptableWorld result;
        RecordReader r(doc, "");
        r.OnlyKeys({"PlayerPos", "Platforms", "Holes", "Builds", "Decorations", "Treasures", "BoundMin",
                    "BoundMax"});
        r.Vector("PlayerPos", result.PlayerPos, true);
        r.List("Platforms", false,
               [&](const Json& n, const std::string& w) { result.Platforms.push_back(ReadPlatform(n, w)); });
        r.List("Holes", false,
               [&](const Json& n, const std::string& w) { result.Holes.push_back(ReadHole(n, w)); });
        r.List("Builds", false,
               [&](const Json& n, const std::string& w) { result.Builds.push_back(ReadBuild(n, w)); });
        r.List("Decorations", false, [&](const Json& n, const std::string& w) {
            result.Decorations.push_back(ReadDecoration(n, w));
        });
        r.List("Treasures", false,
               [&](const Json& n, const std::string& w) { result.Treasures.push_back(ReadTreasure(n, w)); });
        // The bounds are taken as stored, not recomputed: after changing platforms or boxes, call
        // OnReadComplete before writing the layout, or the file keeps the old extent.
        r.Vector("BoundMin", result.BoundMin, true);
        r.Vector("BoundMax", result.BoundMax, true);
        world = std::move(result);
        return true;
    } catch (const LayoutError& e) {
        error = fmt::format("{}: {}", fileName, e.what());
        return false;
    }
}

Json ScriptableWorldJson::VectorToJson(const Engine::Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Writes each field, optional ones included, under the keys the readers accept, so the output can
// be read back. Keys keep the order in which they are added here, which gives the file a stable
// layout.
Json ScriptableWorldJson::ToJson(const ScriptableWorld& world) {
    Json doc = Json::object();
    doc["PlayerPos"] = VectorToJson(world.PlayerPos);
    // ordered_json keeps its members in a vector, so adding another key to `doc` can move them and
    // leave this reference dangling. Each list is therefore filled completely before the next key
    // is added.
    Json& platforms = doc["Platforms"] = Json::array();
    for (const ScriptablePlatform& p : world.Platforms) {
        // A braced list in which each item is a pair starting with a string becomes a JSON object,
        // not an array.
        platforms.push_back(Json{{"Pos", VectorToJson(p.Pos)},
                                 {"ConfigId", p.ConfigId},
                                 {"RoadType", static_cast<int32_t>(p.RoadType)}});
    }
    Json& holes = doc["Holes"] = Json::array();
    for (const ScriptableHole& h : world.Holes) {
        holes.push_back(
            Json{{"Pos", VectorToJson(h.Pos)}, {"Scale", VectorToJson(h.Scale)}, {"ConfigId", h.ConfigId}});
    }
    Json& builds = doc["Builds"] = Json::array();
    for (const ScriptableBuild& b : world.Builds) {
        Json o = Json::object();
        o["Pos"] = VectorToJson(b.Pos);
        o["Scale"] = VectorToJson(b.Scale);
        o["RotationY"] = b.RotationY;
        o["Type"] = static_cast<int32_t>(b.Type);
        o["Other"] = b.Other;
        o["ConfigId"] = b.ConfigId;
        o["Template"] = b.Template;
        o["CostItemPos"] = VectorToJson(b.CostItemPos);
        o["CostItemRotation"] = VectorToJson(b.CostItemRotation);
        o["LevelItemPos"] = VectorToJson(b.LevelItemPos);
        o["LevelItemRotation"] = VectorToJson(b.LevelItemRotation);
        o["Base"] = BoundsToJson(b.Base);
        o["Final"] = BoundsToJson(b.Final);
        o["Walkable"] = BoundsToJson(b.Walkable);
        o["Terrain"] = BoundsToJson(b.Terrain);
        builds.push_back(std::move(o));
    }
    Json& decorations = doc["Decorations"] = Json::array();
    for (const ScriptableDecoration& d : world.Decorations) {
        decorations.push_back(Json{{"Pos", VectorToJson(d.Pos)},
                                   {"Scale", VectorToJson(d.Scale)},
                                   {"BoundMin", VectorToJson(d.BoundMin)},
                                   {"BoundMax", VectorToJson(d.BoundMax)},
                                   {"Template", d.Template}});
    }
    Json& treasures = doc["Treasures"] = Json::array();
    for (const ScriptableTreasure& t : world.Treasures) {
        treasures.push_back(Json{{"Pos", VectorToJson(t.Pos)},
                                 {"Scale", VectorToJson(t.Scale)},
                                 {"BoundMin", VectorToJson(t.BoundMin)},
                                 {"BoundMax", VectorToJson(t.BoundMax)},
                                 {"DropId", t.DropId}});
    }
    doc["BoundMin"] = VectorToJson(world.BoundMin);
    doc["BoundMax"] = VectorToJson(world.BoundMax);
    return doc;
}

// Ends the text with a newline, which the recursive printer does not add itself.
std::string ScriptableWorldJson::Dump(const Json& doc) {
    std::string out;
    DumpInto(doc, 0, out);
    out += "\n";
    return out;
}

} // namespace Quarn
