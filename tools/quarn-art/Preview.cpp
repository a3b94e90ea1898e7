#include "Preview.h"

#include "ArtImage.h"
#include "common/Canvas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace QuarnArt {
namespace {

constexpr int CELL = 256;
constexpr int COLUMNS = 6;
// Samples per axis and output pixel. Everything drawn into a Frame is measured in these finer
// pixels, so a cell is 512 wide there and 256 in the PNG.
constexpr int SS = 2;
constexpr float PITCH_DEGREES = 50.0f;
constexpr float YAW_DEGREES = -30.0f;

// Orthographic camera looking north and down: screen x, screen y (up) and depth.
struct View {
    // Its rows are the camera's right, up and forward axes, so multiplying by it yields screen x,
    // screen y and depth as three dot products.
    glm::mat3 toView;

    View() {
        const float yaw = glm::radians(YAW_DEGREES);
        const float pitch = glm::radians(PITCH_DEGREES);
        const glm::vec3 right(std::cos(yaw), 0, -std::sin(yaw));
        const glm::vec3 flatForward(std::sin(yaw), 0, std::cos(yaw));
        const glm::vec3 forward = flatForward * std::cos(pitch) + glm::vec3(0, -std::sin(pitch), 0);
        // The operand order matters: forward x right gives an up vector with positive y, while the
        // reverse would turn the picture upside down.
        const glm::vec3 up = glm::cross(forward, right);
        // The mat3 constructor takes columns; transposing makes them rows, which for three
        // perpendicular unit axes is also the inverse rotation.
        toView = glm::transpose(glm::mat3(right, up, forward));
    }
};

// Colour and depth are row-major arrays of the same size. Depth starts at the largest float, so
// the first surface to reach a pixel wins over the background.
struct Frame {
    int width, height;
    std::vector<glm::vec3> colour;
    std::vector<float> depth;

    Frame(int w, int h)
        : width(w), height(h), colour(static_cast<size_t>(w * h), glm::vec3(0.93f, 0.95f, 0.97f)),
          depth(static_cast<size_t>(w * h), std::numeric_limits<float>::max()) {}
};

// Reverses SwatchUv: scaling by 16 and truncating finds the column, and 1 - v gives the row
// counted from the top. The clamps keep a coordinate of exactly 1 in the last swatch.
glm::vec3 PaletteColour(glm::vec2 uv) {
    const int col = std::clamp(static_cast<int>(uv.x * SWATCHES_PER_ROW), 0, SWATCHES_PER_ROW - 1);
    const int row = std::clamp(static_cast<int>((1.0f - uv.y) * SWATCHES_PER_ROW), 0, SWATCHES_PER_ROW - 1);
    const Rgba c = SwatchColour(row * SWATCHES_PER_ROW + col);
    return glm::vec3(c.r, c.g, c.b) / 255.0f;
}

// Draws one mesh into the cell whose top left pixel is `origin`. A first pass over the corners
// finds the bounds in view space, so that the second can centre the model and scale it to the
// cell; models therefore do not share a common scale.
void DrawModel(Frame& frame, const ArtMesh& mesh, const View& view, glm::ivec2 origin) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const ArtGroup& group : mesh.groups) {
        for (const ArtVertex& c : group.corners) {
            const glm::vec3 p = view.toView * c.position;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    const float size = std::max(hi.x - lo.x, hi.y - lo.y);
    // The larger extent fills 86% of the cell, about 440 of 512 samples. The 1e-3 floor prevents a
    // division by zero for a point-like mesh and also covers a mesh without corners, whose extent
    // comes out negative.
    const float scale = static_cast<float>(CELL * SS) * 0.86f / std::max(size, 1e-3f);
    const glm::vec2 mid((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.35f));
    // Transposing back makes the forward axis a column again. It stays in world space because the
    // normals it is compared with are not transformed to view space.
    const glm::vec3 towardViewer = -glm::transpose(view.toView)[2];
    for (const ArtGroup& group : mesh.groups) {
        for (size_t i = 0; i + 2 < group.corners.size(); i += 3) {
            glm::vec3 s[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 p = view.toView * group.corners[i + static_cast<size_t>(k)].position;
                // Image y grows downward while view y grows upward, hence the minus on the second
                // line. Depth is passed on unscaled, since only its order counts.
                s[k] = {static_cast<float>(origin.x) + (p.x - mid.x) * scale + CELL * SS * 0.5f,
                        static_cast<float>(origin.y) - (p.y - mid.y) * scale + CELL * SS * 0.5f, p.z};
            }
            const ArtVertex& a = group.corners[i];
            // Facing is judged from the stored normals, not from the winding, so a wrongly turned
            // normal shows up even where the corner order is right.
            const glm::vec3 faceNormal = glm::normalize(
                group.corners[i].normal + group.corners[i + 1].normal + group.corners[i + 2].normal);
            const bool backFacing = glm::dot(faceNormal, towardViewer) < 0.0f;
            // The first corner's swatch colours the whole triangle; UVs are not interpolated.
            const glm::vec3 base = PaletteColour(a.uv);
            // The pixel bounds are cut to the cell, so a triangle can neither spill into a
            // neighbour nor index outside the frame.
            const int x0 =
                std::max(origin.x, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            const int x1 = std::min(origin.x + CELL * SS - 1,
                                    static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            const int y0 =
                std::max(origin.y, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            const int y1 = std::min(origin.y + CELL * SS - 1,
                                    static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            // Twice the signed area. Dividing the edge functions by it, sign included, makes the
            // weights positive inside for either winding.
            const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            // Triangles seen edge-on have no area and would divide by zero below.
            if (std::abs(area) < 1e-6f) {
                continue;
            }
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    float w[3];
                    for (int k = 0; k < 3; ++k) {
                        const glm::vec3& p = s[(k + 1) % 3];
                        const glm::vec3& q = s[(k + 2) % 3];
                        // Weight of corner k, taken from the edge opposite to it: 1 at the corner
                        // itself, 0 on that edge. The three add up to 1.
                        w[k] = ((q.x - p.x) * (py - p.y) - (px - p.x) * (q.y - p.y)) / area;
                    }
                    if (w[0] < 0 || w[1] < 0 || w[2] < 0) {
                        continue;
                    }
                    const float z = w[0] * s[0].z + w[1] * s[1].z + w[2] * s[2].z;
                    const size_t at =
                        static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x);
                    // Smaller z is nearer. On equal depth the surface drawn first stays, so
                    // coplanar faces depend on group and triangle order.
                    if (z >= frame.depth[at]) {
                        continue;
                    }
                    // Depth is stored before the facing test, so a magenta face hides what lies
                    // behind it like any other.
                    frame.depth[at] = z;
                    if (backFacing) {
                        frame.colour[at] = {1.0f, 0.0f, 1.0f};
                        continue;
                    }
                    const glm::vec3 n =
                        glm::normalize(w[0] * group.corners[i].normal + w[1] * group.corners[i + 1].normal +
                                       w[2] * group.corners[i + 2].normal);
                    // Half the light is ambient. An upward normal has a dot product of about 0.81
                    // with the sun and gets 0.99; facing the sun fully gives 1.1, which the next
                    // line caps at white.
                    const float light = 0.5f + 0.6f * std::max(0.0f, glm::dot(n, sun));
                    frame.colour[at] = glm::min(base * light, glm::vec3(1.0f));
                }
            }
        }
    }
}

// Writes `text` in dark grey with its baseline at (x, y), in the frame's (supersampled) pixels.
// Labels are a convenience: without the font file the sheet simply has none.
void Label(Frame& frame, const std::string& text, int x, int y) {
    // Read once, on the first call, and kept for the whole run: stbtt_fontinfo points into these
    // bytes instead of copying them. A file that can't be opened leaves the vector empty.
    static const std::vector<unsigned char> font = [] {
        std::ifstream in(std::string(QUARN_FONT_DIR) + "/DejaVuSans.ttf", std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }();
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) {
        return;
    }
    // 15 pixels high in the finished sheet, after the frame is averaged down.
    const float scale = stbtt_ScaleForPixelHeight(&info, 15.0f * SS);
    float pen = static_cast<float>(x);
    for (char ch : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        int w = 0, h = 0, ox = 0, oy = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, scale, scale, ch, &w, &h, &ox, &oy);
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                // ox and oy lead from the pen on the baseline to the bitmap's top left corner; oy
                // is normally negative, as glyphs rise above the baseline.
                const int px = static_cast<int>(pen) + ox + i, py = y + oy + j;
                if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) {
                    continue;
                }
                const float a = bitmap[j * w + i] / 255.0f;
                glm::vec3& dst = frame.colour[static_cast<size_t>(py) * static_cast<size_t>(frame.width) +
                                              static_cast<size_t>(px)];
                // The glyph's coverage serves as opacity. Depth is ignored, so text lies over the
                // model already drawn.
                dst = glm::mix(dst, glm::vec3(0.2f, 0.22f, 0.3f), a);
            }
        }
        stbtt_FreeBitmap(bitmap, nullptr);
        // The pen stays a float so that fractions of a pixel add up instead of being lost at each
        // letter.
        pen += static_cast<float>(advance) * scale;
    }
}

} // namespace

bool WriteContactSheet(const std::vector<ArtModel>& models, const std::string& path) {
    // Rounds up: 7 models need (7 + 5) / 6 = 2 rows. An empty list still gets one row below, so
    // the image never has zero height.
    const int rows = static_cast<int>((models.size() + COLUMNS - 1) / COLUMNS);
    Frame frame(COLUMNS * CELL * SS, std::max(1, rows) * CELL * SS);
    const View view;
    for (size_t i = 0; i < models.size(); ++i) {
        const glm::ivec2 origin(static_cast<int>(i % COLUMNS) * CELL * SS,
                                static_cast<int>(i / COLUMNS) * CELL * SS);
        DrawModel(frame, models[i].mesh, view, origin);
        Label(frame, models[i].mesh.name, origin.x + 6 * SS, origin.y + (CELL - 6) * SS);
    }
    const int w = frame.width / SS, h = frame.height / SS;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            glm::vec3 sum(0);
            for (int sy = 0; sy < SS; ++sy) {
                for (int sx = 0; sx < SS; ++sx) {
                    sum += frame.colour[static_cast<size_t>(y * SS + sy) * static_cast<size_t>(frame.width) +
                                        static_cast<size_t>(x * SS + sx)];
                }
            }
            // Averaging the 2x2 samples is what smooths the edges; it has to come after all models
            // and labels are drawn.
            sum /= static_cast<float>(SS * SS);
            uint8_t* px =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            for (int k = 0; k < 3; ++k) {
                px[k] = static_cast<uint8_t>(std::clamp(sum[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            px[3] = 255;
        }
    }
    return WritePng(path, w, h, rgba);
}

bool WriteImageSheet(const std::vector<ArtImage>& images, const std::string& path) {
    constexpr int SHEET_CELL = 256;
    constexpr int SHEET_COLUMNS = 6;
    const int rows = static_cast<int>((images.size() + SHEET_COLUMNS - 1) / SHEET_COLUMNS);
    const int w = SHEET_COLUMNS * SHEET_CELL, h = std::max(1, rows) * SHEET_CELL;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Squares of 16 pixels, in two greys so that both light and dark edges stand out.
            const uint8_t v = ((x / 16 + y / 16) % 2) ? 150 : 110;
            uint8_t* px =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    for (size_t i = 0; i < images.size(); ++i) {
        const ArtImage& image = images[i];
        const int ox = static_cast<int>(i % SHEET_COLUMNS) * SHEET_CELL + 4;
        const int oy = static_cast<int>(i / SHEET_COLUMNS) * SHEET_CELL + 4;
        // Leaves a margin of 4 pixels on each side and never enlarges. A 512x256 image gets 248 /
        // 512 and becomes 248x124.
        const float scale = std::min(1.0f, static_cast<float>(SHEET_CELL - 8) /
                                               static_cast<float>(std::max(image.width, image.height)));
        const int dw = static_cast<int>(static_cast<float>(image.width) * scale);
        const int dh = static_cast<int>(static_cast<float>(image.height) * scale);
        for (int y = 0; y < dh; ++y) {
            for (int x = 0; x < dw; ++x) {
                // Nearest-pixel sampling; the min guards against the division rounding up past the
                // last column.
                const int sx = std::min(image.width - 1, static_cast<int>(static_cast<float>(x) / scale));
                const int sy = std::min(image.height - 1, static_cast<int>(static_cast<float>(y) / scale));
                const uint8_t* s = &image.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(image.width) +
                                                static_cast<size_t>(sx)) *
                                               4];
                uint8_t* d = &rgba[(static_cast<size_t>(oy + y) * static_cast<size_t>(w) +
                                    static_cast<size_t>(ox + x)) *
                                   4];
                for (int k = 0; k < 3; ++k) {
                    // Blends with straight alpha over the checker: 200 at alpha 128 over 110 gives
                    // 155. The sheet's own alpha stays 255.
                    d[k] = static_cast<uint8_t>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
                }
            }
        }
    }
    return WritePng(path, w, h, rgba);
}

} // namespace QuarnArt
