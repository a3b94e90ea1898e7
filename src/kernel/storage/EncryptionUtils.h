#pragma once

#include <string>

namespace Kernel {

// AES-256-CBC with PKCS#7 padding and standard Base64, as the save files use. The key is the
// 32 bytes of a 32-character key text; the initialisation vector comes from StorageSettings.
class EncryptionUtils {
public:
    // Sets the crypto library up on the calling thread, once a process. A thread started to
    // encrypt should be started after this: set up first on such a thread, the library keeps
    // state of that thread that nothing frees at exit.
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
