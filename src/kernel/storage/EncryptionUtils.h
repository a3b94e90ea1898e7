#pragma once

#include <string>

namespace Kernel {

// AES-256-CBC with PKCS#7 padding and standard Base64, as the save files use. The key is the
// 32 bytes of a 32-character key text; the initialisation vector comes from StorageSettings.
class EncryptionUtils {
public:
    // Sets the crypto library up on the calling thread (the game's, before the save writer's
    // first write): what it keeps for the thread that sets it up is freed only at its clean-up at
    // exit, which a thread of our own does not live to see.
    static void Prepare();
    // Base64 of the cipher text of `plainText`. Throws std::runtime_error on a bad key.
    static std::string Encrypt(const std::string& plainText, const std::string& key);
    // The plain text of Base64 `cipherText`, a leading UTF-8 byte-order mark dropped. Throws
    // std::runtime_error on bad Base64, a bad key or wrong padding.
    static std::string Decrypt(const std::string& cipherText, const std::string& key);

    // Standard Base64 with '=' padding and no line breaks.
    static std::string ToBase64(const std::string& bytes);
    // Decodes strict Base64 (no white space). Throws std::runtime_error.
    static std::string FromBase64(const std::string& text);
};

} // namespace Kernel
