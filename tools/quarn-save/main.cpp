// quarn-save: looks into and writes the game's save files.
//
//   quarn-save show FILE [--iv HEX]    prints the decrypted JSON of a save
//   quarn-save write FILE [--iv HEX]   reads JSON on standard input and writes it as a save,
//                                      keeping the file's key when it has one
//
// --iv gives the initialisation vector when the game was built with another one.

#include "app/CommandLine.h"
#include "kernel/storage/EncryptionUtils.h"
#include "kernel/storage/LocalStorage.h"
#include "kernel/storage/StorageSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A save starts with its key in plain characters, this many of them, and the encrypted text
// follows directly.
constexpr size_t KEY_LENGTH = 32;

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    *text = s.str();
    // Drops a UTF-8 byte order mark. Left in, its three bytes would shift the key and the
    // encrypted text after it.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) {
        text->erase(0, 3);
    }
    return true;
}

// The exact length also turns down a short or empty file, for which substr gives fewer than 32
// characters.
bool IsKey(const std::string& key) {
    return key.size() == KEY_LENGTH && key.find_first_not_of(Kernel::LocalStorage::KEYS) == std::string::npos;
}

std::string FreshKey() {
    std::random_device device;
    // Both ends are included, so the index runs from 0 to 61 and KEYS must hold at least 62
    // characters.
    std::uniform_int_distribution<int> pick(0, 61);
    std::string key;
    for (size_t i = 0; i < KEY_LENGTH; ++i) {
        key += Kernel::LocalStorage::KEYS[pick(device)];
    }
    return key;
}

int Show(const std::string& path) {
    std::string text;
    if (!ReadFile(path, &text)) {
        std::cerr << "quarn-save: cannot read " << path << "\n";
        return 1;
    }
    // Must come before the split below: substr throws when its start lies past the end. A file of
    // exactly 32 bytes passes and hands Decrypt an empty text.
    if (text.size() < KEY_LENGTH) {
        std::cerr << "quarn-save: " << path << " is too short to be a save (" << text.size() << " bytes)\n";
        return 1;
    }
    try {
        std::cout << Kernel::EncryptionUtils::Decrypt(text.substr(KEY_LENGTH), text.substr(0, KEY_LENGTH))
                  << "\n";
    } catch (const std::exception& e) {
        std::cerr << "quarn-save: " << path << " is not a readable save: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// The input is parsed and checked before the file is touched, so bad input leaves an existing save
// as it was.
int Write(const std::string& path) {
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // The ordered type keeps the keys in the order in which they were typed; dump() then writes
    // them without extra white space.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(input);
    } catch (const std::exception& e) {
        std::cerr << "quarn-save: standard input is not JSON: " << e.what() << "\n";
        return 1;
    }
    if (!json.is_object()) {
        std::cerr << "quarn-save: a save holds a JSON object, not " << json.type_name() << "\n";
        return 1;
    }
    std::string key;
    std::string existing;
    // Reuses the key when the file opens and starts with 32 characters from KEYS. A file that is
    // missing or starts otherwise gets a fresh key.
    if (ReadFile(path, &existing) && IsKey(existing.substr(0, KEY_LENGTH))) {
        key = existing.substr(0, KEY_LENGTH);
    } else {
        key = FreshKey();
    }
    const std::string temp = path + ".tmp";
    {
        // The new save goes to a temporary file, which the block closes before the rename. If
        // either step fails, the temporary is removed and the old save stays.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << key << Kernel::EncryptionUtils::Encrypt(json.dump(), key);
        out.flush();
        if (!out) {
            std::cerr << "quarn-save: cannot write " << temp << "\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << "quarn-save: cannot replace " << path << ": " << ec.message() << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-save", "Looks into and writes the game's save files.");
    CLI::App& app = line.App();
    app.require_subcommand(1);
    std::string file, iv;
    auto ivOption = [&](CLI::App* command) {
        command->add_option("--iv", iv, "The initialisation vector, when the game was built with another one")
            ->type_name("HEX");
    };
    CLI::App* show = app.add_subcommand("show", "Print the decrypted JSON of a save");
    show->add_option("FILE", file, "The save file")->required();
    ivOption(show);
    CLI::App* write = app.add_subcommand(
        "write", "Read JSON on standard input and write it as a save, keeping the file's key");
    write->add_option("FILE", file, "The save file")->required();
    ivOption(write);
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    if (!iv.empty() && !Kernel::StorageSettings::SetInitVectorHex(iv)) {
        std::cerr << "quarn-save: --iv needs 32 hex digits\n";
        return 2;
    }
    return show->parsed() ? Show(file) : Write(file);
}
