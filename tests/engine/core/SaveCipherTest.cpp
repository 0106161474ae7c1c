// The save cipher's bytes, checked against vectors made with `openssl enc -aes-128-ecb -base64 -A`
// (key: the first 16 bytes of the built-in key text). The same program runs natively and, compiled with
// em++, under node, so both builds are held to the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SaveCipher.h"

namespace {

using engine::SaveCipher::Key;

Key KeyOf(std::string_view text) {
    Key key{};
    for (size_t i = 0; i < key.size() && i < text.size(); ++i) key[i] = static_cast<uint8_t>(text[i]);
    return key;
}

struct Vector {
    const char* plain;
    const char* base64;
};

// Sizes around the block: empty (a whole block of padding), short, one short of a block, exactly one
// (a second block of padding), one over, a record, and UTF-8.
const Vector kVectors[] = {
    {"", "TmfNU+swgXinCKtzNaVcFQ=="},
    {"a", "rnGHWQaS+GonmnfACzDkaw=="},
    {"0123456789abcde", "vsFBYcgtEabGGnmFP3eTjQ=="},
    {"0123456789abcdef", "Ocg5KKSffFxeoQ25S/jipk5nzVPrMIF4pwirczWlXBU="},
    {"0123456789abcdef0", "Ocg5KKSffFxeoQ25S/jipqGh/T0zsCSAbO2819dD6L0="},
    {R"({"stage":12,"coin":3456,"haveSkin":[0,2]})",
     "fFsyy0kkDnsSyLR8xcLTjTv5g+pV9QccE/XfoZDG1QHFeaJVnSKhmY8YoTisXInp"},
    {"caf\xc3\xa9 \xe2\x9c\x93", "L1Z7LKT2/Q7AibK02JTboQ=="},
};

TEST(SaveCipherVectors, EncipheringGivesTheOpensslBytes) {
    const Key key = KeyOf("q7w3e9r2t8y4u6i0");
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(engine::SaveCipher::Base64Encode(engine::SaveCipher::Encrypt(key, v.plain)), v.base64);
    }
}

TEST(SaveCipherVectors, DecipheringTheOpensslBytesGivesThePlainText) {
    const Key key = KeyOf("q7w3e9r2t8y4u6i0");
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        auto bytes = engine::SaveCipher::Base64Decode(v.base64);
        ASSERT_TRUE(bytes);
        auto plain = engine::SaveCipher::Decrypt(key, *bytes);
        ASSERT_TRUE(plain);
        EXPECT_EQ(*plain, v.plain);
    }
}

// The block cipher alone, on the published AES-128 example (key 00..0f, block 0011..ff).
TEST(SaveCipherVectors, OneBlockMatchesThePublishedAes128Example) {
    Key key{};
    std::string block;
    for (int i = 0; i < 16; ++i) {
        key[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        block.push_back(static_cast<char>(i * 0x11));
    }
    std::string out = engine::SaveCipher::Encrypt(key, block).substr(0, 16);
    const unsigned char expected[16] = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                        0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    EXPECT_EQ(out, std::string(reinterpret_cast<const char*>(expected), 16));
}

TEST(SaveCipherVectors, BadPaddingAndBadSizesAreRefused) {
    const Key key = KeyOf("q7w3e9r2t8y4u6i0");
    std::string good = engine::SaveCipher::Encrypt(key, "0123456789abcde");
    EXPECT_FALSE(engine::SaveCipher::Decrypt(key, ""));
    EXPECT_FALSE(engine::SaveCipher::Decrypt(key, good.substr(0, 15)));
    EXPECT_FALSE(engine::SaveCipher::Decrypt(key, good + "x"));
    // The first block of a 16-byte text deciphers to exactly those bytes: its tail is the padding read.
    struct Tail {
        std::string bytes;
        bool valid;
    };
    const Tail tails[] = {{std::string(1, '\x01'), true},
                          {std::string(1, '\0'), false},
                          {std::string(1, '\x11'), false},
                          {"\x03\x02", false},
                          {"\x02\x02", true},
                          {std::string(16, '\x10'), true}};
    for (const Tail& t : tails) {
        std::string plain = std::string(16 - t.bytes.size(), 'p') + t.bytes;
        std::string firstBlock = engine::SaveCipher::Encrypt(key, plain).substr(0, 16);
        auto out = engine::SaveCipher::Decrypt(key, firstBlock);
        EXPECT_EQ(out.has_value(), t.valid) << "tail of " << t.bytes.size();
        if (out) {
            EXPECT_EQ(out->size(), 16 - static_cast<size_t>(static_cast<unsigned char>(t.bytes.back())));
        }
    }
}

struct Base64Case {
    const char* text;
    bool valid;
};

TEST(SaveCipherVectors, Base64IsStrict) {
    const Base64Case cases[] = {{"", true},      {"YQ==", true},   {"YWI=", true},      {"YWJj", true},
                                {"YQ=", false},  {"Y===", false},  {"YQ==YQ==", false}, {"Y!==", false},
                                {"YW=j", false}, {"YWJj\n", false}};
    for (const Base64Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::SaveCipher::Base64Decode(c.text).has_value(), c.valid);
    }
    EXPECT_EQ(engine::SaveCipher::Base64Encode("abc"), "YWJj");
    EXPECT_EQ(engine::SaveCipher::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(engine::SaveCipher::Base64Encode(std::string("\xff\xfe", 2)), "//4=");
}

}  // namespace
