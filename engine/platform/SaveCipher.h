// The save file's primitives: AES-128 in ECB mode with PKCS#7 padding, and standard Base64 (with '='
// padding, no line breaks). The bytes are those of `openssl enc -aes-128-ecb -base64 -A`, on every build;
// the block cipher comes from Mbed TLS, which also compiles to wasm.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::SaveCipher {

using Key = std::array<uint8_t, 16>;

// Padded cipher text; its size is the next multiple of 16 above the plain text's.
std::string Encrypt(const Key& key, std::string_view plain);
// nullopt when the size is not a positive multiple of 16 or the padding is not valid PKCS#7.
std::optional<std::string> Decrypt(const Key& key, std::string_view cipherText);

std::string Base64Encode(std::string_view bytes);
// Strict: whole quads, '=' only as the last one or two characters; nullopt otherwise.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::SaveCipher
