#include "sha256.h"

#include <bit>

namespace vantaroks::probe {

namespace {

constexpr std::array<std::uint32_t, 64> round_constants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

using State = std::array<std::uint32_t, 8>;

void compress_block(State& state, std::uint8_t const* block)
{
    std::array<std::uint32_t, 64> schedule {};
    for (std::size_t i = 0; i < 16; ++i)
        schedule[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16
            | std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    for (std::size_t i = 16; i < 64; ++i) {
        std::uint32_t const s0 = std::rotr(schedule[i - 15], 7) ^ std::rotr(schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
        std::uint32_t const s1 = std::rotr(schedule[i - 2], 17) ^ std::rotr(schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
        schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
    }

    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t i = 0; i < 64; ++i) {
        std::uint32_t const s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        std::uint32_t const choice = (e & f) ^ (~e & g);
        std::uint32_t const t1 = h + s1 + choice + round_constants[i] + schedule[i];
        std::uint32_t const s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        std::uint32_t const majority = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t const t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    State const added { a, b, c, d, e, f, g, h };
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] += added[i];
}

} // namespace

Sha256Digest sha256(std::span<std::uint8_t const> data)
{
    State state { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };

    std::size_t const whole_blocks = data.size() / 64;
    for (std::size_t i = 0; i < whole_blocks; ++i)
        compress_block(state, data.data() + 64 * i);

    // The tail, a 1 bit, zeros, and the length in bits as a 64-bit big-endian
    // number: one more block, or two when the tail leaves no room for it.
    std::array<std::uint8_t, 128> last {};
    std::size_t const tail = data.size() % 64;
    for (std::size_t i = 0; i < tail; ++i)
        last[i] = data[64 * whole_blocks + i];
    last[tail] = 0x80;
    std::size_t const padded = tail < 56 ? 64 : 128;
    std::uint64_t const bit_length = std::uint64_t(data.size()) * 8;
    for (std::size_t i = 0; i < 8; ++i)
        last[padded - 1 - i] = static_cast<std::uint8_t>(bit_length >> (8 * i));
    for (std::size_t offset = 0; offset < padded; offset += 64)
        compress_block(state, last.data() + offset);

    Sha256Digest digest {};
    for (std::size_t i = 0; i < state.size(); ++i)
        for (std::size_t j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * j));
    return digest;
}

std::string to_hex(Sha256Digest const& digest)
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t const byte : digest) {
        text += hex_digits[byte >> 4];
        text += hex_digits[byte & 0x0F];
    }
    return text;
}

} // namespace vantaroks::probe
