// The save file's transforms: UTF-8 JSON -> AES-128-ECB/PKCS#7 -> standard Base64, and back.
#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/Const.h"
#include "game/core/GameUtility.h"

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::array<unsigned char, 16> KeyBytes(const RijndaelManaged& cipher) {
    std::array<unsigned char, 16> key{};
    for (size_t i = 0; i < key.size() && i < cipher.key.size(); ++i)
        key[i] = static_cast<unsigned char>(cipher.key[i]);
    return key;
}

std::optional<std::string> Run(const std::string& in, bool encrypt) {
    auto key = KeyBytes(GameUtility::CreateRijndaelManaged());
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    std::string out(in.size() + 16, '\0');
    int n = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(n) + static_cast<size_t>(tail));
    return out;
}

std::string Base64Encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict standard Base64: whole quads, '=' only as the last one or two characters.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t quad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int d;
            if (c == '=' && last && k >= 2) {
                ++pad;
                d = 0;
            } else {
                if (pad > 0) return std::nullopt;
                d = Base64Digit(c);
                if (d < 0) return std::nullopt;
            }
            quad = (quad << 6) | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<char>((quad >> 16) & 0xff));
        if (pad < 2) out.push_back(static_cast<char>((quad >> 8) & 0xff));
        if (pad < 1) out.push_back(static_cast<char>(quad & 0xff));
    }
    return out;
}

bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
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
        static bool warned = false;
        if (!warned)
            engine::Log::Warning("SAVE", "save_key is shorter than 16 bytes; the rest is zero-filled");
        warned = true;
    }
    return cipher;
}

std::string GameUtility::Encoding(const std::string& json) {
    auto cipherText = Run(json, true);
    // Enciphering a byte string with a valid key cannot fail short of running out of memory.
    return cipherText ? Base64Encode(*cipherText) : std::string();
}

std::optional<std::string> GameUtility::Decoding(const std::string& code) {
    auto bytes = Base64Decode(code);
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
    auto plain = Run(*bytes, false);
    if (!plain || !IsUtf8(*plain)) return std::nullopt;
    return plain;
}
