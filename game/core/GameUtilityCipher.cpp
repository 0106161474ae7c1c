// The save file's transforms: UTF-8 JSON -> AES-128-ECB/PKCS#7 -> standard Base64, and back.
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveCipher.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"

namespace {

// Copies as many bytes as both sides have: a longer key string is cut, a shorter one leaves zeros
// at the end.
engine::SaveCipher::Key KeyBytes(const RijndaelManaged& cipher) {
    engine::SaveCipher::Key key{};
    for (size_t i = 0; i < key.size() && i < cipher.key.size(); ++i)
        key[i] = static_cast<uint8_t>(cipher.key[i]);
    return key;
}

// Checks the byte structure: the lead byte sets the length, and each byte after it must start with
// bits 10. For C3 A9, C3 >> 5 is 6, so the length is 2, and A9 >> 6 is 2, so it passes.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        // Refuses a sequence cut off by the end of the text before the loop below could read past
        // it.
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += len;
    }
    return true;
}

}  // namespace

RijndaelManaged GameUtility::CreateRijndaelManaged() {
    RijndaelManaged cipher;
    cipher.key =
        engine::Engine::Current().platform().ConfigString("save_key", "INKDUEL_SAVE_KEY", Const::privateKey);
    if (cipher.key.size() < 16) {
        // Encoding and Decoding each build the cipher anew, so the flag keeps the warning to one
        // per run.
        static bool warned = false;
        if (!warned)
            engine::Log::Warning("SAVE", "save_key is shorter than 16 bytes; the rest is zero-filled");
        warned = true;
    }
    return cipher;
}

std::string GameUtility::Encoding(const std::string& json) {
    auto key = KeyBytes(GameUtility::CreateRijndaelManaged());
    return engine::SaveCipher::Base64Encode(engine::SaveCipher::Encrypt(key, json));
}

std::optional<std::string> GameUtility::Decoding(const std::string& code) {
    auto bytes = engine::SaveCipher::Base64Decode(code);
    if (!bytes) return std::nullopt;
    auto plain = engine::SaveCipher::Decrypt(KeyBytes(GameUtility::CreateRijndaelManaged()), *bytes);
    // Bytes that decrypt but do not form UTF-8 count as a failed decode too.
    if (!plain || !IsUtf8(*plain)) return std::nullopt;
    return plain;
}
