#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Framework {

// The build cooks every loose template and scene into a binary form beside it ("Shop.prefab"
// -> "Shop.prefab.qtree"): the same document as CBOR, behind a stamp of the source it was made
// from, read back with counts known up front instead of character by character (a quarter of
// what reading the text costs). Used only while current, as CookedFile tells: a stale, foreign
// or damaged one is passed over with a warning, and the text is read as before.
// Layout (little endian): "QTRE", version u32, source size u64, source hash u64, the CBOR.
class CookedTree {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* EXTENSION = ".qtree";
    static constexpr uint32_t VERSION = 1;

    // Where the cooked form of `source` is kept.
    static std::filesystem::path Beside(const std::filesystem::path& source);
    // The cooked file of `document`, read from a source holding `sourceBytes`.
    static std::vector<uint8_t> Write(const Json& document, const std::vector<uint8_t>& sourceBytes);
    // True when the bytes start like a cooked tree (the pack stores templates and scenes so).
    static bool IsCookedTree(const std::vector<uint8_t>& bytes);
    // The document of a cooked file made from `sourceBytes`; nothing with `error` when the file
    // is broken, of another version or made from other bytes.
    static std::optional<Json> Read(const std::vector<uint8_t>& cooked,
                                    const std::vector<uint8_t>& sourceBytes, std::string* error);
    // The document of a cooked tree out of the pack, whose source is not at hand (the pack's
    // checksum vouches for its bytes); nothing with `error` when it is broken.
    static std::optional<Json> ReadPacked(const std::vector<uint8_t>& cooked, std::string* error);
    // The document cooked beside `source` when that file is current for `sourceBytes`; nothing
    // otherwise, with `problem` naming the file and why (empty when there is none).
    static std::optional<Json> LoadBeside(const std::filesystem::path& source,
                                          const std::vector<uint8_t>& sourceBytes, std::string* problem);
};

} // namespace Framework
