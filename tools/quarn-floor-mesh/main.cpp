// quarn-floor-mesh: writes the eight floor tile meshes, the three floor textures and the ghost
// of a closed tile.
//
//   quarn-floor-mesh [ASSET_DIR]     (default: the repository's assets/)
//
// Meshes: ASSET_DIR/Game/Meshes/Floor0.obj ... Floor7.obj, one sub-mesh each. A tile is a
// 5 x 5 flat top at y 0 (the lattice pitch), with a sandy shore sloping out to the 6.5-unit
// walkable square and a short side below it. The top is cut into half-unit cells; each cell
// takes its colour from one column of the floor texture (sand, path, path trim, shore), so one
// material draws the whole tile. Unturned, the tiles carry roads on these sides
// (up = +z, right = +x):
//   0 none, 1 up, 2 up+left, 3 up+right, 4 left+right, 5 up+left+right, 6 all four,
//   7 left+right (a second straight piece, turned to run along z).
// Textures: ASSET_DIR/Game/Textures/Floor1.png (sand island), Floor2.png (green island),
// Floor3.png (grey stone, spare): four 16-pixel columns, sand, path, trim, shore.
// Ghost: ASSET_DIR/Game/Meshes/GhostTile.obj and Textures/GhostTile.png, the outline a closed
// platform for sale shows over the water: a faint square the size of the top inside a bright
// frame, the fill from the texture's first column and the frame from the others.
#include "app/CommandLine.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int CELLS = 10;         // top cells per side
constexpr float HALF = 2.5f;      // half the top
constexpr float SHORE = 3.25f;    // half the walkable square
constexpr float SHORE_Y = -0.35f; // shore foot
constexpr float BOTTOM_Y = -1.0f; // underside

enum Region { SAND = 0, PATH = 1, TRIM = 2, SHOR = 3 };

struct Roads {
    bool up, down, left, right;
};

constexpr std::array<Roads, 8> TILES = {{
    {false, false, false, false},
    {true, false, false, false},
    {true, false, true, false},
    {true, false, false, true},
    {false, false, true, true},
    {true, false, true, true},
    {true, true, true, true},
    {false, false, true, true},
}};

float RegionU(Region r) {
    return (static_cast<float>(r) + 0.5f) / 4.0f;
}

// Whether the cell (i, j) (column along x, row along z) is road: a strip two cells wide
// from the centre towards every road side.
bool IsRoad(const Roads& r, int i, int j) {
    const bool midX = i == 4 || i == 5;
    const bool midZ = j == 4 || j == 5;
    const bool any = r.up || r.down || r.left || r.right;
    if (any && midX && midZ) {
        return true;
    }
    return (r.up && midX && j >= 4) || (r.down && midX && j <= 5) || (r.right && midZ && i >= 4) ||
           (r.left && midZ && i <= 5);
}

Region CellRegion(const Roads& r, int i, int j) {
    if (IsRoad(r, i, j)) {
        return PATH;
    }
    for (int di = -1; di <= 1; ++di) {
        for (int dj = -1; dj <= 1; ++dj) {
            const int a = i + di, b = j + dj;
            if (a >= 0 && b >= 0 && a < CELLS && b < CELLS && IsRoad(r, a, b)) {
                return TRIM;
            }
        }
    }
    return SAND;
}

class ObjWriter {
public:
    // One quad with a flat normal and one texture column.
    void Quad(std::array<std::array<float, 3>, 4> p, std::array<float, 3> n, Region region) {
        const int uv = AddUv(RegionU(region), 0.5f);
        const int normal = AddNormal(n);
        int first = static_cast<int>(m_Positions.size()) + 1;
        for (const auto& v : p) {
            m_Positions.push_back(v);
        }
        m_Faces << "f";
        for (int k = 0; k < 4; ++k) {
            m_Faces << ' ' << first + k << '/' << uv << '/' << normal;
        }
        m_Faces << '\n';
    }
    std::string Text(const std::string& name) const {
        std::ostringstream out;
        out << "# Quarn floor tile " << name << ", written by quarn-floor-mesh\n";
        for (const auto& v : m_Positions) {
            out << "v " << v[0] << ' ' << v[1] << ' ' << v[2] << '\n';
        }
        for (const auto& t : m_Uvs) {
            out << "vt " << t[0] << ' ' << t[1] << '\n';
        }
        for (const auto& n : m_Normals) {
            out << "vn " << n[0] << ' ' << n[1] << ' ' << n[2] << '\n';
        }
        out << "g " << name << '\n' << m_Faces.str();
        return out.str();
    }

private:
    int AddUv(float u, float v) {
        for (std::size_t k = 0; k < m_Uvs.size(); ++k) {
            if (m_Uvs[k][0] == u && m_Uvs[k][1] == v) {
                return static_cast<int>(k) + 1;
            }
        }
        m_Uvs.push_back({u, v});
        return static_cast<int>(m_Uvs.size());
    }
    int AddNormal(std::array<float, 3> n) {
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& c : n) {
            c /= len;
        }
        for (std::size_t k = 0; k < m_Normals.size(); ++k) {
            if (m_Normals[k] == n) {
                return static_cast<int>(k) + 1;
            }
        }
        m_Normals.push_back(n);
        return static_cast<int>(m_Normals.size());
    }

    std::vector<std::array<float, 3>> m_Positions;
    std::vector<std::array<float, 2>> m_Uvs;
    std::vector<std::array<float, 3>> m_Normals;
    std::ostringstream m_Faces;
};

std::string TileObj(int k) {
    ObjWriter w;
    const Roads& r = TILES[static_cast<std::size_t>(k)];
    const float cell = 2.0f * HALF / CELLS;
    for (int i = 0; i < CELLS; ++i) {
        for (int j = 0; j < CELLS; ++j) {
            const float x0 = -HALF + cell * static_cast<float>(i), x1 = x0 + cell;
            const float z0 = -HALF + cell * static_cast<float>(j), z1 = z0 + cell;
            w.Quad({{{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}}, {0, 1, 0}, CellRegion(r, i, j));
        }
    }
    const float dy = -SHORE_Y, dx = SHORE - HALF;
    // Shore slopes, then the sides, on all four edges.
    w.Quad({{{-HALF, 0, HALF}, {-SHORE, SHORE_Y, SHORE}, {SHORE, SHORE_Y, SHORE}, {HALF, 0, HALF}}},
           {0, dx, dy}, SHOR);
    w.Quad({{{HALF, 0, -HALF}, {SHORE, SHORE_Y, -SHORE}, {-SHORE, SHORE_Y, -SHORE}, {-HALF, 0, -HALF}}},
           {0, dx, -dy}, SHOR);
    w.Quad({{{HALF, 0, HALF}, {SHORE, SHORE_Y, SHORE}, {SHORE, SHORE_Y, -SHORE}, {HALF, 0, -HALF}}},
           {dy, dx, 0}, SHOR);
    w.Quad({{{-HALF, 0, -HALF}, {-SHORE, SHORE_Y, -SHORE}, {-SHORE, SHORE_Y, SHORE}, {-HALF, 0, HALF}}},
           {-dy, dx, 0}, SHOR);
    const float s = SHORE, y0 = SHORE_Y, y1 = BOTTOM_Y;
    w.Quad({{{-s, y0, s}, {-s, y1, s}, {s, y1, s}, {s, y0, s}}}, {0, 0, 1}, SHOR);
    w.Quad({{{s, y0, -s}, {s, y1, -s}, {-s, y1, -s}, {-s, y0, -s}}}, {0, 0, -1}, SHOR);
    w.Quad({{{s, y0, s}, {s, y1, s}, {s, y1, -s}, {s, y0, -s}}}, {1, 0, 0}, SHOR);
    w.Quad({{{-s, y0, -s}, {-s, y1, -s}, {-s, y1, s}, {-s, y0, s}}}, {-1, 0, 0}, SHOR);
    return w.Text("Floor" + std::to_string(k));
}

// The ghost of a closed tile, just above the ground's height: a fill and a frame inside the top's edge.
std::string GhostObj() {
    constexpr float Y = 0.03f, OUTER = HALF - 0.08f, INNER = OUTER - 0.2f;
    ObjWriter w;
    w.Quad({{{-INNER, Y, -INNER}, {-INNER, Y, INNER}, {INNER, Y, INNER}, {INNER, Y, -INNER}}}, {0, 1, 0},
           SAND);
    const float o = OUTER, i = INNER;
    w.Quad({{{-o, Y, i}, {-o, Y, o}, {o, Y, o}, {o, Y, i}}}, {0, 1, 0}, PATH);
    w.Quad({{{-o, Y, -o}, {-o, Y, -i}, {o, Y, -i}, {o, Y, -o}}}, {0, 1, 0}, PATH);
    w.Quad({{{-o, Y, -i}, {-o, Y, i}, {-i, Y, i}, {-i, Y, -i}}}, {0, 1, 0}, PATH);
    w.Quad({{{i, Y, -i}, {i, Y, i}, {o, Y, i}, {o, Y, -i}}}, {0, 1, 0}, PATH);
    return w.Text("GhostTile");
}

// The ghost's 64 x 16 texture: white, a faint first column (the fill) and a bright rest (the frame).
bool WriteGhostTexture(const std::string& path) {
    constexpr int W = 64, H = 16;
    std::vector<unsigned char> pixels(W * H * 4, 255);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            pixels[static_cast<std::size_t>((y * W + x) * 4 + 3)] = x < 16 ? 64 : 235;
        }
    }
    return stbi_write_png(path.c_str(), W, H, 4, pixels.data(), W * 4) != 0;
}

using Colour = std::array<unsigned char, 3>;

// A 64 x 16 texture: four columns of 16 pixels with a little grain.
bool WriteTexture(const std::string& path, const std::array<Colour, 4>& columns, unsigned seed) {
    constexpr int W = 64, H = 16;
    std::vector<unsigned char> pixels(W * H * 4);
    unsigned state = seed;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>((state >> 24) % 13) - 6;
            const Colour& c = columns[static_cast<std::size_t>(x / 16)];
            unsigned char* p = &pixels[static_cast<std::size_t>((y * W + x) * 4)];
            for (int k = 0; k < 3; ++k) {
                p[k] = static_cast<unsigned char>(std::clamp(c[static_cast<std::size_t>(k)] + grain, 0, 255));
            }
            p[3] = 255;
        }
    }
    return stbi_write_png(path.c_str(), W, H, 4, pixels.data(), W * 4) != 0;
}

} // namespace

int main(int argc, char** argv) {
    Game::CommandLine line(
        "quarn-floor-mesh",
        "Writes the eight floor tile meshes, the three floor textures and the closed tile's ghost.");
    std::string rootText = std::string(QUARN_SOURCE_DIR) + "/assets";
    line.App().add_option("ASSET_DIR", rootText,
                          "Write under ASSET_DIR/Game/Meshes and Textures (default: the checkout's assets)");
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    const std::filesystem::path root = rootText;
    const std::filesystem::path meshes = root / "Game/Meshes";
    const std::filesystem::path textures = root / "Game/Textures";
    std::error_code ec;
    std::filesystem::create_directories(meshes, ec);
    std::filesystem::create_directories(textures, ec);
    for (int k = 0; k < 8; ++k) {
        const std::filesystem::path path = meshes / ("Floor" + std::to_string(k) + ".obj");
        std::ofstream out(path);
        out << TileObj(k);
        if (!out) {
            std::cerr << path.string() << ": cannot be written\n";
            return 1;
        }
    }
    {
        std::ofstream out(meshes / "GhostTile.obj");
        out << GhostObj();
        if (!out) {
            std::cerr << (meshes / "GhostTile.obj").string() << ": cannot be written\n";
            return 1;
        }
    }
    const bool ok =
        WriteGhostTexture((textures / "GhostTile.png").string()) &&
        WriteTexture(
            (textures / "Floor1.png").string(),
            {Colour{238, 214, 160}, Colour{196, 152, 96}, Colour{224, 190, 130}, Colour{214, 196, 150}}, 1) &&
        WriteTexture(
            (textures / "Floor2.png").string(),
            {Colour{132, 196, 92}, Colour{200, 168, 112}, Colour{108, 170, 76}, Colour{226, 210, 160}}, 2) &&
        WriteTexture(
            (textures / "Floor3.png").string(),
            {Colour{176, 176, 180}, Colour{120, 120, 128}, Colour{150, 150, 156}, Colour{196, 186, 160}}, 3);
    if (!ok) {
        std::cerr << textures.string() << ": textures cannot be written\n";
        return 1;
    }
    std::cout << "floor meshes and textures written under " << (root / "Game").string() << "\n";
    return 0;
}
