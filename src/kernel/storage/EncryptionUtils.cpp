#include "kernel/storage/EncryptionUtils.h"

#include "kernel/storage/StorageSettings.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace Kernel {

namespace {

constexpr size_t KEY_BYTES = 32;
constexpr size_t IV_BYTES = 16;

std::vector<unsigned char> InitVector() {
    const std::string& hex = StorageSettings::InitVectorHex();
    std::vector<unsigned char> iv(IV_BYTES);
    for (size_t i = 0; i < IV_BYTES; ++i) {
        // Two hex digits make one byte: "1f" gives 31. This needs 32 digits, which
        // SetInitVectorHex checks.
        iv[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    }
    return iv;
}

void CheckKey(const std::string& key) {
    // The cipher setup takes only a pointer and reads 32 bytes from it, so the length has to be
    // checked beforehand.
    if (key.size() != KEY_BYTES) {
        throw std::runtime_error("the key must be 32 bytes, got " + std::to_string(key.size()));
    }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string Run(const std::string& input, const std::string& key, bool encrypt) {
    CheckKey(key);
    const auto iv = InitVector();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key.data()), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("cannot set up AES-256-CBC");
    }
    // Padding adds 1 to 16 bytes, so 16 bytes of input become 32; the buffer of 48 leaves room for
    // that.
    std::string out(input.size() + 2 * IV_BYTES, '\0');
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        throw std::runtime_error(encrypt ? "encryption failed" : "decryption failed");
    }
    int last = 0;
    // The final call writes behind what is already there. Encrypting, it adds the padded last
    // block; decrypting, it checks the padding and strips it.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1) {
        throw std::runtime_error(encrypt ? "encryption failed" : "decryption failed: wrong key or padding");
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

void EncryptionUtils::Prepare() {
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
}

std::string EncryptionUtils::ToBase64(const std::string& bytes) {
    // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
    // zero: 4 bytes need 8 + 1.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string EncryptionUtils::FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) {
        throw std::runtime_error("bad Base64: length " + std::to_string(text.size()) +
                                 " is not a multiple of 4");
    }
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // '=' may stand only in the last two places with nothing else after it: "ab=c" fails at
        // index 3.
        if (c == '=' && i + 2 >= text.size()) {
            ++padding;
        } else if (!IsBase64Char(c) || padding > 0) {
            throw std::runtime_error("bad Base64: unexpected character at " + std::to_string(i));
        }
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) {
        throw std::runtime_error("bad Base64");
    }
    // EVP_DecodeBlock counts padding as decoded bytes: "QQ==" yields 3, less 2 for the padding
    // leaves 1.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::string EncryptionUtils::Encrypt(const std::string& plainText, const std::string& key) {
    return ToBase64(Run(plainText, key, true));
}

std::string EncryptionUtils::Decrypt(const std::string& cipherText, const std::string& key) {
    std::string plain = Run(FromBase64(cipherText), key, false);
    // Searching from position 0 matches only at the very start; a mark further in stays.
    if (plain.rfind("\xEF\xBB\xBF", 0) == 0) {
        plain.erase(0, 3);
    }
    return plain;
}

} // namespace Kernel
