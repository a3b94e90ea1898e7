/*
 * Turns OBJ text into one indexed mesh in a single pass. Parse feeds the lines to a fresh
 * ObjParser, which stores positions, normals and texture coordinates as they come and resolves a
 * face's corners against what has been read so far, so a face can't refer to a later vertex. Group
 * lines only cut the index list into sub-mesh ranges; Finish closes the last range and moves the
 * buffers into the mesh. Problems travel as ParseError up to Parse, which turns them into a result
 * with a line number, and LoadFile adds file reading and logging.
 */
#include "engine/render/ObjLoader.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

struct ParseError {
    std::string message;
};

// The words of `line` into `words` (reused from line to line, so parsing allocates per mesh, not per line).
void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
}

float ParseFloat(std::string_view word) {
    float value = 0;
    if (!NumberText::ParseFloat(word, value)) {
        throw ParseError{"bad number '" + std::string(word) + "'"};
    }
    return value;
}

// An OBJ index (1-based, negative counts from the end) as a 0-based one; -1 for "absent".
int ResolveIndex(std::string_view word, size_t count, const char* what) {
    // An empty word is a part left out, as the texture in "5//2". Face accepts that for texture
    // and normal, but not for the position.
    if (word.empty()) {
        return -1;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: from_chars stops at the first character it can't use, so
    // "3x" leaves `end` short and is refused. Zero is no index in either counting direction.
    if (ec != std::errc() || end != word.data() + word.size() || value == 0) {
        throw ParseError{"bad " + std::string(what) + " index '" + std::string(word) + "'"};
    }
    // With 8 defined, 3 gives 2 and -1 gives 7, while 9 gives 8 and fails the range check. The sum
    // is done in long long so that a large negative value can't overflow.
    const long long resolved = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (resolved < 0 || resolved >= static_cast<long long>(count)) {
        throw ParseError{std::string(what) + " index " + std::to_string(value) + " out of range (" +
                         std::to_string(count) + " defined)"};
    }
    return static_cast<int>(resolved);
}

// A face corner: position, texture and normal index (-1 for none).
using Corner = std::tuple<int, int, int>;

struct CornerHash {
    size_t operator()(const Corner& c) const {
        // A missing index (-1) goes through uint32_t to become 0xFFFFFFFF; widened directly it
        // would set all 64 bits and swamp the other parts of the hash.
        const uint64_t v = static_cast<uint32_t>(std::get<0>(c));
        const uint64_t t = static_cast<uint32_t>(std::get<1>(c));
        const uint64_t n = static_cast<uint32_t>(std::get<2>(c));
        return std::hash<uint64_t>()((v * 0x9E3779B97F4A7C15ull) ^ (t << 21) ^ (n << 42) ^ n);
    }
};

class ObjParser {
public:
    void Line(std::string_view line) {
        SplitWords(line, m_Words);
        const std::vector<std::string_view>& words = m_Words;
        if (words.empty() || words[0][0] == '#') {
            return;
        }
        const std::string_view key = words[0];
        if (key == "v") {
            m_Positions.push_back(ReadVector3(words));
        } else if (key == "vn") {
            m_Normals.push_back(ReadVector3(words));
        } else if (key == "vt") {
            if (words.size() < 3) {
                throw ParseError{"'vt' needs two numbers"};
            }
            m_Uvs.push_back({ParseFloat(words[1]), ParseFloat(words[2])});
        } else if (key == "f") {
            Face(words);
        } else if (key == "g" || key == "o" || key == "usemtl") {
            StartGroup(words.size() > 1 ? std::string(words[1]) : std::string());
        }
        // mtllib, s, l, p and anything else: not needed for drawing.
    }

    // Call it once, after the last line, as it moves the buffers out. The last group has no group
    // line after it to close it, so that happens here, while m_Indices is still filled.
    MeshPtr Finish(const std::string& name) {
        CloseGroup();
        if (m_Indices.empty()) {
            throw ParseError{"no faces"};
        }
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetData(std::move(m_Vertices), std::move(m_Indices), std::move(m_SubMeshes));
        return mesh;
    }

private:
    static Vector3 ReadVector3(const std::vector<std::string_view>& words) {
        if (words.size() < 4) {
            throw ParseError{"'" + std::string(words[0]) + "' needs three numbers"};
        }
        return {ParseFloat(words[1]), ParseFloat(words[2]), ParseFloat(words[3])};
    }

    void StartGroup(std::string name) {
        CloseGroup();
        m_GroupName = std::move(name);
    }

    // Records the indices added since the last call as one sub-mesh. An empty range is skipped, so
    // "g a" followed at once by "usemtl b" leaves no sub-mesh named a; the faces after it go to b.
    void CloseGroup() {
        const uint32_t count = static_cast<uint32_t>(m_Indices.size()) - m_GroupStart;
        if (count > 0) {
            m_SubMeshes.push_back(SubMesh{m_GroupStart, count, m_GroupName});
        }
        m_GroupStart = static_cast<uint32_t>(m_Indices.size());
    }

    void Face(const std::vector<std::string_view>& words) {
        if (words.size() < 4) {
            throw ParseError{"a face needs at least three corners"};
        }
        std::vector<Corner>& corners = m_Corners;
        corners.clear();
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string_view w = words[i];
            const size_t s1 = w.find('/');
            // For "5//2" the slashes are at 1 and 2, so the texture word is empty (-1) and the
            // normal word "2" gives index 1. For "7/3" there is no second slash: s2 is npos and
            // the texture word runs to the end.
            const size_t s2 = s1 == std::string_view::npos ? s1 : w.find('/', s1 + 1);
            const int v = ResolveIndex(w.substr(0, s1), m_Positions.size(), "vertex");
            if (v < 0) {
                throw ParseError{"face corner '" + std::string(w) + "' has no vertex"};
            }
            int t = -1;
            int n = -1;
            if (s1 != std::string_view::npos) {
                t = ResolveIndex(w.substr(s1 + 1, s2 == std::string_view::npos ? s2 : s2 - s1 - 1),
                                 m_Uvs.size(), "texture");
                if (s2 != std::string_view::npos) {
                    n = ResolveIndex(w.substr(s2 + 1), m_Normals.size(), "normal");
                }
            }
            corners.emplace_back(v, t, n);
        }
        const Vector3 flat = FlatNormal(corners);
        // A fan round corner 0: four corners give the triangles 0,1,2 and 0,2,3. It covers the
        // polygon properly when that is convex.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            for (size_t k : {size_t{0}, i, i + 1}) {
                m_Indices.push_back(VertexFor(corners[k], flat));
            }
        }
    }

    // Uses the first three corners only, for the whole face. When they lie on one line the cross
    // product is about zero, and straight up stands in for a division by that length.
    Vector3 FlatNormal(const std::vector<Corner>& corners) const {
        const Vector3& a = m_Positions[static_cast<size_t>(std::get<0>(corners[0]))];
        const Vector3& b = m_Positions[static_cast<size_t>(std::get<0>(corners[1]))];
        const Vector3& c = m_Positions[static_cast<size_t>(std::get<0>(corners[2]))];
        const Vector3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        return len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }

    // Returns the index of the corner's vertex, adding it when needed. A quad of four new corners
    // with normals adds 4 vertices; without normals it adds 6, as corners 0 and 2 are added again
    // for the second triangle.
    uint32_t VertexFor(const Corner& corner, const Vector3& flat) {
        const auto [v, t, n] = corner;
        // Corners without a normal use the face's own, so they are not shared between faces.
        if (n >= 0) {
            if (const auto it = m_Shared.find(corner); it != m_Shared.end()) {
                return it->second;
            }
        }
        MeshVertex vertex;
        vertex.position = m_Positions[static_cast<size_t>(v)];
        vertex.normal = n >= 0 ? m_Normals[static_cast<size_t>(n)] : flat;
        vertex.uv = t >= 0 ? m_Uvs[static_cast<size_t>(t)] : Vector2(0, 0);
        m_Vertices.push_back(vertex);
        const uint32_t index = static_cast<uint32_t>(m_Vertices.size() - 1);
        if (n >= 0) {
            m_Shared.emplace(corner, index);
        }
        return index;
    }

    std::vector<Vector3> m_Positions;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_Uvs;
    std::vector<MeshVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::vector<SubMesh> m_SubMeshes;
    std::unordered_map<Corner, uint32_t, CornerHash> m_Shared;
    std::vector<std::string_view> m_Words;
    std::vector<Corner> m_Corners;
    std::string m_GroupName;
    uint32_t m_GroupStart = 0;
};

} // namespace

ObjLoadResult ObjLoader::Parse(std::string_view text, const std::string& name) {
    ObjParser parser;
    int lineNumber = 0;
    try {
        size_t pos = 0;
        // The test lets `pos` equal the size, so empty text, or text ending in a newline, gives
        // one last empty line, which the parser skips.
        while (pos <= text.size()) {
            const size_t end = text.find('\n', pos);
            const std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
            ++lineNumber;
            parser.Line(line);
            if (end == std::string_view::npos) {
                break;
            }
            pos = end + 1;
        }
    } catch (const ParseError& e) {
        return {nullptr, e.message, lineNumber};
    }
    try {
        return {parser.Finish(name), {}, 0};
    } catch (const ParseError& e) {
        return {nullptr, e.message, 0};
    }
}

MeshPtr ObjLoader::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Can't open mesh '{}'", path);
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The string from str() lives to the end of this statement, which is long enough: the parser
    // holding views into it is gone when Parse returns.
    ObjLoadResult result = Parse(text.str(), path);
    if (!result.Ok()) {
        Log::Error("{}:{}: {}", path, result.line, result.error);
    }
    return result.mesh;
}

} // namespace Engine
