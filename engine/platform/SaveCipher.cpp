/*
 * Turns bytes into padded AES blocks and back, and bytes into Base64 text and back. Encrypt pads
 * first and then runs CryptBlocks; Decrypt runs the blocks first and then checks and strips the
 * padding. The Base64 pair works apart from the cipher, so a caller who wants cipher text as
 * printable text chains the two. No state is kept between calls.
 */
#include "engine/platform/SaveCipher.h"

#include <mbedtls/aes.h>

namespace engine::SaveCipher {

namespace {

constexpr size_t kBlock = 16;

// The context is wiped on every way out.
class AesContext {
public:
    AesContext() { mbedtls_aes_init(&ctx_); }
    ~AesContext() { mbedtls_aes_free(&ctx_); }
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;
    mbedtls_aes_context* get() { return &ctx_; }

private:
    mbedtls_aes_context ctx_;
};

// Runs every whole block of `data` through ECB in place.
bool CryptBlocks(const Key& key, std::string& data, bool encrypt) {
    AesContext ctx;
    // The two directions need different key schedules, so this choice must match the mode used
    // below. The length is in bits: 16 key bytes are 128.
    int set = encrypt ? mbedtls_aes_setkey_enc(ctx.get(), key.data(), 128)
                      : mbedtls_aes_setkey_dec(ctx.get(), key.data(), 128);
    if (set != 0) return false;
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    // A tail shorter than a block would stay as it was; both callers pass a multiple of 16.
    for (size_t i = 0; i + kBlock <= data.size(); i += kBlock)
        if (mbedtls_aes_crypt_ecb(ctx.get(), encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, bytes + i,
                                  bytes + i) != 0)
            return false;
    return true;
}

// Gives -1 for '=' too, so the decoder has to deal with padding before it asks.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Encrypt(const Key& key, std::string_view plain) {
    std::string data(plain);
    size_t pad = kBlock - plain.size() % kBlock;  // a whole block of padding when already aligned
    // Each added byte holds the count: 20 bytes get 12 bytes of value 12 and become 32.
    data.append(pad, static_cast<char>(pad));
    // Setting a 128-bit key and enciphering whole blocks cannot fail.
    CryptBlocks(key, data, true);
    return data;
}

std::optional<std::string> Decrypt(const Key& key, std::string_view cipherText) {
    // Refusing empty input here is what lets data.back() be read below.
    if (cipherText.empty() || cipherText.size() % kBlock != 0) return std::nullopt;
    std::string data(cipherText);
    if (!CryptBlocks(key, data, false)) return std::nullopt;
    auto pad = static_cast<unsigned char>(data.back());
    // With pad from 1 to 16 and at least 16 bytes of data, the subtraction below cannot wrap.
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (size_t i = data.size() - pad; i < data.size(); ++i)
        if (static_cast<unsigned char>(data[i]) != pad) return std::nullopt;
    // When the padding was all there is, the result is an empty string, not nullopt.
    data.erase(data.end() - pad, data.end());
    return data;
}

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t triple = 0;
        // Missing bytes count as zero: a lone 'M' (0x4D) makes 0x4D0000, digits 19 and 16, and so
        // "TQ==".
        for (size_t k = 0; k < 3; ++k)
            triple = (triple << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        out.push_back(kDigits[(triple >> 18) & 63]);
        out.push_back(kDigits[(triple >> 12) & 63]);
        out.push_back(n > 1 ? kDigits[(triple >> 6) & 63] : '=');
        out.push_back(n > 2 ? kDigits[triple & 63] : '=');
    }
    return out;
}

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
                // No digit may follow padding: "TQ=A" ends here.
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

}  // namespace engine::SaveCipher
