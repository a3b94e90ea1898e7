#include "framework/resource/CookedTree.h"

#include "engine/core/ContentHash.h"
#include "engine/core/LittleEndian.h"
#include "framework/resource/CookedFile.h"

#include <array>
#include <cstring>

namespace Framework {

namespace {

using TreeJson = CookedTree::Json;

constexpr std::array<uint8_t, 4> TREE_MAGIC = {'Q', 'T', 'R', 'E'};
constexpr size_t TREE_HEADER_BYTES = 4 + 4 + 8 + 8;
// Deeper than any authored tree; a damaged file can't run the reader off its stack.
constexpr int MAX_TREE_DEPTH = 128;

// Reads the CBOR the cooker writes (maps, arrays, text, integers, floats, true, false, null),
// checking every count against what is left.
class CborReader {
public:
    CborReader(const uint8_t* data, size_t size) : m_At(data), m_End(data + size) {}

    bool Document(TreeJson& out) { return Value(out, 0) && m_At == m_End; }

private:
    bool Byte(uint8_t& b) {
        if (m_At == m_End) {
            return false;
        }
        b = *m_At++;
        return true;
    }
    // The big-endian number of `size` bytes that follows.
    bool Big(size_t size, uint64_t& value) {
        if (static_cast<size_t>(m_End - m_At) < size) {
            return false;
        }
        value = 0;
        for (size_t i = 0; i < size; ++i) {
            value = value << 8 | *m_At++;
        }
        return true;
    }
    bool Argument(uint8_t info, uint64_t& value) {
        if (info < 24) {
            value = info;
            return true;
        }
        if (info > 27) {
            return false; // indefinite lengths and reserved values: never written
        }
        return Big(size_t{1} << (info - 24), value);
    }
    // A count of items that each take at least one byte: no more than are left.
    bool Count(uint8_t info, uint64_t& count) {
        return Argument(info, count) && count <= static_cast<uint64_t>(m_End - m_At);
    }
    bool Text(uint8_t b, std::string& out) {
        uint64_t size = 0;
        if (b >> 5 != 3 || !Count(b & 31, size)) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(m_At), static_cast<size_t>(size));
        m_At += size;
        return true;
    }
    bool Float(uint8_t info, TreeJson& out) {
        uint64_t bits = 0;
        if (info == 26 && Big(4, bits)) {
            float f = 0;
            const auto word = static_cast<uint32_t>(bits);
            std::memcpy(&f, &word, sizeof f);
            out = static_cast<double>(f);
            return true;
        }
        if (info == 27 && Big(8, bits)) {
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            out = d;
            return true;
        }
        return false;
    }
    bool Value(TreeJson& out, int depth) {
        uint8_t b = 0;
        if (depth > MAX_TREE_DEPTH || !Byte(b)) {
            return false;
        }
        const uint8_t info = b & 31;
        uint64_t n = 0;
        switch (b >> 5) {
        case 0:
            if (!Argument(info, n)) {
                return false;
            }
            out = n;
            return true;
        case 1:
            if (!Argument(info, n) || n > static_cast<uint64_t>(INT64_MAX)) {
                return false;
            }
            out = -1 - static_cast<int64_t>(n);
            return true;
        case 3: {
            std::string text;
            if (!Text(b, text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        case 4: {
            if (!Count(info, n)) {
                return false;
            }
            out = TreeJson::array();
            auto& items = out.get_ref<TreeJson::array_t&>();
            items.reserve(static_cast<size_t>(n));
            for (uint64_t i = 0; i < n; ++i) {
                items.emplace_back();
                if (!Value(items.back(), depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        case 5: {
            if (!Count(info, n)) {
                return false;
            }
            out = TreeJson::object();
            auto& members = out.get_ref<TreeJson::object_t&>();
            members.reserve(static_cast<size_t>(n));
            for (uint64_t i = 0; i < n; ++i) {
                uint8_t key = 0;
                std::string name;
                if (!Byte(key) || !Text(key, name)) {
                    return false;
                }
                // The cooker wrote a parsed document: its names are unique already.
                members.emplace_back(std::move(name), TreeJson());
                if (!Value(members.back().second, depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        case 7:
            switch (info) {
            case 20:
                out = false;
                return true;
            case 21:
                out = true;
                return true;
            case 22:
                out = nullptr;
                return true;
            default:
                return Float(info, out);
            }
        default:
            return false; // byte strings and tags: never written
        }
    }

    const uint8_t* m_At;
    const uint8_t* m_End;
};

bool Refuse(std::string* error, const char* message) {
    if (error) {
        *error = message;
    }
    return false;
}

} // namespace

std::filesystem::path CookedTree::Beside(const std::filesystem::path& source) {
    return source.string() + EXTENSION;
}

std::vector<uint8_t> CookedTree::Write(const TreeJson& document, const std::vector<uint8_t>& sourceBytes) {
    std::vector<uint8_t> out(TREE_MAGIC.begin(), TREE_MAGIC.end());
    Engine::LittleEndian::Append<uint32_t>(out, VERSION);
    Engine::LittleEndian::Append<uint64_t>(out, sourceBytes.size());
    Engine::LittleEndian::Append<uint64_t>(out,
                                           Engine::ContentHash::Of(sourceBytes.data(), sourceBytes.size()));
    TreeJson::to_cbor(document, out);
    return out;
}

bool CookedTree::IsCookedTree(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= TREE_MAGIC.size() &&
           std::memcmp(bytes.data(), TREE_MAGIC.data(), TREE_MAGIC.size()) == 0;
}

std::optional<CookedTree::Json> CookedTree::Read(const std::vector<uint8_t>& cooked,
                                                 const std::vector<uint8_t>& sourceBytes,
                                                 std::string* error) {
    if (cooked.size() >= TREE_HEADER_BYTES &&
        (Engine::LittleEndian::Read<uint64_t>(cooked.data() + 8) != sourceBytes.size() ||
         Engine::LittleEndian::Read<uint64_t>(cooked.data() + 16) !=
             Engine::ContentHash::Of(sourceBytes.data(), sourceBytes.size()))) {
        Refuse(error, "was made from other contents than its source holds");
        return std::nullopt;
    }
    return ReadPacked(cooked, error);
}

std::optional<CookedTree::Json> CookedTree::ReadPacked(const std::vector<uint8_t>& cooked,
                                                       std::string* error) {
    if (cooked.size() < TREE_HEADER_BYTES || !IsCookedTree(cooked) ||
        Engine::LittleEndian::Read<uint32_t>(cooked.data() + 4) != VERSION) {
        Refuse(error, "is not a cooked tree this game reads");
        return std::nullopt;
    }
    TreeJson document;
    if (!CborReader(cooked.data() + TREE_HEADER_BYTES, cooked.size() - TREE_HEADER_BYTES)
             .Document(document)) {
        Refuse(error, "is damaged");
        return std::nullopt;
    }
    return document;
}

std::optional<CookedTree::Json> CookedTree::LoadBeside(const std::filesystem::path& source,
                                                       const std::vector<uint8_t>& sourceBytes,
                                                       std::string* problem) {
    const std::filesystem::path cooked = Beside(source);
    const std::optional<std::vector<uint8_t>> bytes = CookedFile::ReadIfNotOlder(cooked, source, problem);
    if (!bytes) {
        return std::nullopt;
    }
    std::string why;
    std::optional<TreeJson> document = Read(*bytes, sourceBytes, &why);
    if (!document && problem) {
        *problem = CookedFile::Problem(cooked, source, why);
    }
    return document;
}

} // namespace Framework
