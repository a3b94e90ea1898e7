// quarn-art: writes the game's models, textures and UI sprites from code.
//   quarn-art [--out DIR]      writes everything under DIR (default: the repository's assets/Game)
//   quarn-art preview OUT.png [MODEL...]  renders every model (or the named ones) into a contact sheet
//   quarn-art images OUT.png   lays every texture and sprite out on a checker board
//   quarn-art icons [DIR]      writes the web app's icons into DIR (default: the repository's web/icons)
#include "AppIcons.h"
#include "ArtImage.h"
#include "ArtModel.h"
#include "Preview.h"
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace QuarnArt;
namespace fs = std::filesystem;

// Gathers characters, buildings and props in that order, which WriteAll and the preview both start
// from. The elements of a braced list are const, so the models are copied out of it rather than
// moved.
std::vector<ArtModel> AllModels() {
    std::vector<ArtModel> models;
    for (auto&& list : {BuildCharacters(), BuildBuildings(), BuildProps()}) {
        models.insert(models.end(), list.begin(), list.end());
    }
    return models;
}

// Writes a text file; says which one on stderr when it can't.
bool WriteText(const fs::path& path, const std::string& text) {
    // Binary mode keeps each "\n" a single byte on every platform. If the file can't be opened,
    // the stream is already in a failed state, the output does nothing and the test below reports
    // it.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "quarn-art: can't write %s\n", path.c_str());
        return false;
    }
    return true;
}

// Builds one table cell for ArtGuide: groups Body and Arm come out as two backticked names with a
// comma between them. The separator is picked while names is still empty for the first group, so
// none leads the list; a mesh without groups gives an empty cell.
std::string GroupList(const ArtMesh& mesh) {
    std::string names;
    for (const ArtGroup& group : mesh.groups) {
        names += (names.empty() ? "" : ", ") + fmt::format("`{}`", group.name);
    }
    return names;
}

// Declared ahead because WriteAll calls it before its definition.
std::string ArtGuide(const std::vector<ArtModel>& models, const std::vector<ArtImage>& images);

int WriteIcons(const fs::path& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "quarn-art: can't create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    const std::vector<ArtImage> icons = BuildAppIcons();
    for (const ArtImage& icon : icons) {
        if (!WritePng((dir / icon.file).string(), icon.width, icon.height, icon.rgba)) {
            std::fprintf(stderr, "quarn-art: can't write %s\n", (dir / icon.file).c_str());
            return 1;
        }
    }
    std::printf("quarn-art: %zu icons under %s\n", icons.size(), dir.c_str());
    return 0;
}

// Builds all models and images in memory, then writes folders, models, images, Sprites.json and
// ART.md in that order. The result is the process exit code: the first failure returns 1 and
// leaves the files written so far in place.
int WriteAll(const fs::path& root) {
    const std::vector<ArtModel> models = AllModels();
    std::vector<ArtImage> images = BuildTextures();
    for (ArtImage& sprite : BuildSprites()) {
        images.push_back(std::move(sprite));
    }
    // WriteText doesn't create folders, so they have to exist before the first file is written.
    // create_directories also makes missing parents and doesn't treat an existing folder as an
    // error, so the tool can run again over its own output.
    for (const char* dir : {"Models", "Textures", "UI/Sprites", "UI/UpgradeIcon"}) {
        std::error_code error;
        fs::create_directories(root / dir, error);
        if (error) {
            std::fprintf(stderr, "quarn-art: can't create %s: %s\n", (root / dir).c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    for (const ArtModel& model : models) {
        // A null parts value means the model has no moving parts and gets only its .obj. Otherwise
        // a model named Crane yields Crane.obj and then Crane.parts.json; the second is not tried
        // when the first fails.
        if (!WriteText(root / "Models" / (model.mesh.name + ".obj"), ToObj(model.mesh)) ||
            (!model.parts.is_null() &&
             !WriteText(root / "Models" / (model.mesh.name + ".parts.json"), model.parts.dump(2) + "\n"))) {
            return 1;
        }
    }
    // Starts as an explicit object so that a run without any borders dumps {} and not null. The
    // ordered type keeps keys in insertion order, so the file follows the image order.
    nlohmann::ordered_json borders = nlohmann::ordered_json::object();
    for (const ArtImage& image : images) {
        if (!WritePng((root / image.file).string(), image.width, image.height, image.rgba)) {
            std::fprintf(stderr, "quarn-art: can't write %s\n", (root / image.file).c_str());
            return 1;
        }
        // The key is the bare file name: UI/Sprites/Panel.png is stored as Panel. Folder and
        // extension are dropped, so images with borders need distinct stems, or the later one
        // replaces the earlier.
        if (!image.border.is_null()) {
            borders[fs::path(image.file).stem().string()] = image.border;
        }
    }
    nlohmann::ordered_json sidecar;
    sidecar["comment"] = "9-slice borders in pixels: left, bottom, right, top";
    sidecar["borders"] = borders;
    if (!WriteText(root / "UI/Sprites/Sprites.json", sidecar.dump(2) + "\n") ||
        !WriteText(root / "ART.md", ArtGuide(models, images))) {
        return 1;
    }
    std::printf("quarn-art: %zu models and %zu images under %s\n", models.size(), images.size(),
                root.c_str());
    return 0;
}

std::string ArtGuide(const std::vector<ArtModel>& models, const std::vector<ArtImage>& images) {
    std::string md =
        "# Quarn art content\n\n"
        "Everything here is written by `build/quarn-art` (source in tools/quarn-art/); change the "
        "code and run it again rather than editing the files. `build/quarn-art preview sheet.png` "
        "renders every model into a contact sheet (name models after the file to pick some), and "
        "`build/quarn-art images sheet.png` lays out the textures and sprites.\n\n";
    md += "## Conventions\n\n"
          "- Models are Wavefront OBJ: y up, x east, z north (forward); 1 unit = 1 metre. Faces are "
          "triangles wound so that (v2 - v1) x (v3 - v1) points outward, along the given normals. Each `g` "
          "is one submesh; the `o` line names the model.\n"
          "- Every face's uv points at the centre of one swatch of Textures/Palette.png (v = 0 at the "
          "bottom of the image), so one material with that texture draws a whole model.\n"
          "- Buildings sit on their footprint centred on the origin, ground at y = 0.\n"
          "- Moving parts (`*.parts.json`): groups are authored in model space at rest; `pivot` is the "
          "joint in model space, `parent` the part it hangs from (\"\" for the model root), `group` false "
          "for marker nodes without geometry.\n"
          "- Hole atlases are 4 x 4 cells, cell k at column k % 4 and row k / 4 counted from the top; with "
          "a quad whose uvs span [0, 0.25] x [0, 0.25] cell k is selected by _UvOffset = "
          "(0.25 (k % 4), 0.75 - 0.25 (k / 4)). Outside the hole the atlases are transparent. The cells are "
          "drawn for the two hole views' frame tables: the tufts on the rim thin out along each row (column "
          "0 fresh, column 3 dug; family 1 steps through row 0, family 2 through row 1; they never cover "
          "the pit, which is dark from the start), and the rock "
          "layer's pit deepens through cells 8, 9, 10, 11 (family 1) or 13, 14, 15, 11 (family 2) to the "
          "dug-out cell 12 at offset (0, 0); rows 0 and 1 of the rock atlases hold earlier stages that "
          "the views do not use.\n"
          "- UI sprite 9-slice borders are in UI/Sprites/Sprites.json (left, bottom, right, top, pixels).\n"
          "- Materials: every model draws with one lit material whose _MainTex is Textures/Palette.png; a "
          "`Shovel` group takes a second material for the gold or silver shovel (the same palette "
          "texture with a gold or silver _Color tint). Hole layers want the uv-offset shader with the "
          "atlas as _MainTex and alpha blending; particles and the light ray an unlit transparent one.\n"
          "- Buildings face south (-z), towards the game camera; characters face north (+z).\n\n";
    md += "## Models (Models/)\n\n| file | triangles | what | groups |\n|---|---|---|---|\n";
    for (const ArtModel& model : models) {
        md += fmt::format("| {}.obj{} | {} | {} | {} |\n", model.mesh.name,
                          model.parts.is_null() ? "" : fmt::format(" + {}.parts.json", model.mesh.name),
                          model.mesh.TriangleCount(), model.description, GroupList(model.mesh));
    }
    md += "\n## Textures and sprites\n\n| file | size | what |\n|---|---|---|\n";
    for (const ArtImage& image : images) {
        md += fmt::format("| {} | {}x{} | {} |\n", image.file, image.width, image.height, image.description);
    }
    md +=
        "\n## Palette swatches (Textures/Palette.png)\n\nSwatch i sits at column i % 16, row i / 16 from the "
        "top; its uv centre is ((i % 16 + 0.5) / 16, 1 - (i / 16 + 0.5) / 16). Rows 3 to 15 are ramps: "
        "column = hue in 16 steps from red, row 3 lightest to row 15 darkest.\n\n"
        "| index | name | colour |\n|---|---|---|\n";
    for (int i = 0; i < NAMED_COUNT; ++i) {
        const Rgba c = SwatchColour(i);
        md += fmt::format("| {} | {} | #{:02X}{:02X}{:02X} |\n", i, SwatchName(i), c.r, c.g, c.b);
    }
    return md;
}

} // namespace

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-art", "Writes the game's models, textures and UI sprites from code.");
    CLI::App& app = line.App();
    std::string out = (fs::path(QUARN_SOURCE_DIR) / "assets/Game").string();
    app.add_option("--out", out, "Write everything under DIR (default: the checkout's assets/Game)")
        ->type_name("DIR")
        ->check(Game::PathValue());
    std::string sheet;
    std::vector<std::string> names;
    CLI::App* preview =
        app.add_subcommand("preview", "Render every model, or the named ones, into a contact sheet");
    preview->add_option("OUT.png", sheet, "The sheet to write")->required();
    preview->add_option("MODEL", names, "Only these models");
    CLI::App* images = app.add_subcommand("images", "Lay every texture and sprite out on a checker board");
    images->add_option("OUT.png", sheet, "The sheet to write")->required();
    std::string iconDir = (fs::path(QUARN_SOURCE_DIR) / "web/icons").string();
    CLI::App* icons = app.add_subcommand("icons", "Write the web app's icons in the sizes phones ask for");
    icons->add_option("DIR", iconDir, "Where to write them (default: the checkout's web/icons)")
        ->check(Game::PathValue());
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    if (preview->parsed()) {
        std::vector<ArtModel> models = AllModels();
        for (const std::string& name : names) {
            if (std::none_of(models.begin(), models.end(),
                             [&](const ArtModel& m) { return m.mesh.name == name; })) {
                std::fprintf(stderr, "quarn-art: no model is called '%s'\n", name.c_str());
                return 2;
            }
        }
        if (!names.empty()) {
            std::erase_if(models, [&](const ArtModel& m) {
                return std::find(names.begin(), names.end(), m.mesh.name) == names.end();
            });
        }
        if (!WriteContactSheet(models, sheet)) {
            std::fprintf(stderr, "quarn-art: can't write %s\n", sheet.c_str());
            return 1;
        }
        return 0;
    }
    if (images->parsed()) {
        std::vector<ArtImage> all = BuildTextures();
        for (ArtImage& sprite : BuildSprites()) {
            all.push_back(std::move(sprite));
        }
        if (!WriteImageSheet(all, sheet)) {
            std::fprintf(stderr, "quarn-art: can't write %s\n", sheet.c_str());
            return 1;
        }
        return 0;
    }
    if (icons->parsed()) {
        return WriteIcons(fs::path(iconDir));
    }
    return WriteAll(fs::path(out));
}
