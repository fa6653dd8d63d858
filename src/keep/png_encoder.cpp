/*
 * Builds a complete PNG in memory from RGB bytes. encodePng filters each row, has zlibCompress
 * pack the result, and wraps it in chunks that carry their length and checksum. The compressor
 * walks the data once: MatchFinder looks for an earlier copy of the bytes ahead, and BitWriter
 * appends either a literal or a length and distance to the shared output. Each position is
 * searched first and inserted afterwards.
 */
#include "keep/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace morvik {
namespace {

// ---- deflate ------------------------------------------------------------------

constexpr int minMatch = 3;
constexpr int maxMatch = 258;
constexpr int windowSize = 32768;
constexpr int hashBits = 15;
constexpr int maxChain = 48;  // candidates looked at per position

// Each entry is the shortest length of its code, and lengthExtra says how many bits then tell the
// lengths of that code apart. 258 has a code of its own without extra bits.
constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                            15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Deflate's bits go out from the lowest bit of each byte; Huffman codes from
// their highest bit.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Fewer than 8 bits are pending on entry, so even the 13 extra bits of a far distance fit in
    // 32. The value must have no bits above `count`, or they would spoil what follows.
    void bits(std::uint32_t value, int count) {
        pending_ |= value << pendingCount_;
        pendingCount_ += count;
        while (pendingCount_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(pending_));
            pending_ >>= 8;
            pendingCount_ -= 8;
        }
    }

    // Reverses the code, since bits() sends the lowest bit first: 110 goes in as 011.
    void code(std::uint32_t value, int count) {
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((value >> i) & 1u) << (count - 1 - i);
        bits(reversed, count);
    }

    // Fills the last byte with zero bits. Bytes may be appended to the vector directly only after
    // this.
    void finish() {
        if (pendingCount_ > 0) out_.push_back(static_cast<std::uint8_t>(pending_));
        pending_ = 0;
        pendingCount_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t pending_ = 0;
    int pendingCount_ = 0;
};

// The fixed literal/length code of a symbol 0-287.
void writeSymbol(BitWriter& writer, int symbol) {
    // The four ranges have codes of 8, 9, 7 and 8 bits; symbol 65, for instance, is 0x30 + 65 =
    // 0x71 in 8 bits.
    if (symbol < 144) writer.code(0x30 + symbol, 8);
    else if (symbol < 256) writer.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) writer.code(symbol - 256, 7);
    else writer.code(0xC0 + symbol - 280, 8);
}

// Index of the last base that is not above `value`, which must be at least the first base, or the
// result is -1.
template <std::size_t N>
int bucketOf(const std::array<int, N>& bases, int value) {
    return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

// Length 20 at distance 100: base 19 has index 12, so symbol 269 and a remainder of 1 in 2 bits;
// base 97 has index 13, so code 13 and a remainder of 3 in 5 bits.
void writeMatch(BitWriter& writer, int length, int distance) {
    const int lengthCode = bucketOf(lengthBase, length);
    writeSymbol(writer, 257 + lengthCode);
    writer.bits(length - lengthBase[lengthCode], lengthExtra[lengthCode]);
    const int distanceCode = bucketOf(distanceBase, distance);
    writer.code(distanceCode, 5);
    writer.bits(distance - distanceBase[distanceCode], distanceExtra[distanceCode]);
}

// Chains of positions whose three bytes hash alike: head_ holds the newest for each hash, and
// previous_, a ring of windowSize slots, leads from each to the next older; -1 ends a chain. The
// data is held by reference and must outlive the finder.
class MatchFinder {
public:
    explicit MatchFinder(const std::vector<std::uint8_t>& data)
        : data_(data), head_(std::size_t{1} << hashBits, -1), previous_(windowSize, -1) {}

    void insert(int position) {
        // The hash reads three bytes, so the last two positions are never entered.
        if (position + minMatch > size()) return;
        const std::uint32_t hash = hashAt(position);
        // The old head must be saved as the link before it is replaced.
        previous_[position % windowSize] = head_[hash];
        head_[hash] = position;
    }

    // The longest earlier match at `position` as {length, distance}; length 0 if none.
    std::pair<int, int> longest(int position) const {
        if (position + minMatch > size()) return {0, 0};
        const int limit = std::min(maxMatch, size() - position);
        int bestLength = 0;
        int bestDistance = 0;
        int candidate = head_[hashAt(position)];
        for (int chain = 0; chain < maxChain && candidate >= 0; ++chain) {
            const int distance = position - candidate;
            // Candidates only get older along the chain, so the first one too far away ends the
            // search.
            if (distance > windowSize - 1) break;
            // Equal hashes do not prove equal bytes, so the comparison starts from zero. It may
            // run past `position` itself: a run of one byte is matched at distance 1.
            int length = 0;
            while (length < limit && data_[candidate + length] == data_[position + length]) ++length;
            // On equal lengths the earlier find stays, which is the nearer one and needs no more
            // extra bits.
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
                if (length == limit) break;
            }
            const int next = previous_[candidate % windowSize];
            if (next >= candidate) break;  // the slot has been reused
            candidate = next;
        }
        // A hash collision can leave a length of 1 or 2, which deflate cannot code.
        return bestLength >= minMatch ? std::pair{bestLength, bestDistance} : std::pair{0, 0};
    }

private:
    int size() const { return static_cast<int>(data_.size()); }
    std::uint32_t hashAt(int position) const {
        const std::uint32_t key = (std::uint32_t{data_[position]} << 16) |
                                  (std::uint32_t{data_[position + 1]} << 8) | data_[position + 2];
        // Keeps the top hashBits bits of the product, so the result is always an index into head_.
        return (key * 2654435761u) >> (32 - hashBits);
    }

    const std::vector<std::uint8_t>& data_;
    std::vector<int> head_;
    std::vector<int> previous_;
};

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so each fits its half of the result.
        // Empty data gives 1.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// ---- PNG ----------------------------------------------------------------------

std::array<std::uint32_t, 256> crcTable() {
    // Entry n is what eight single-bit steps make of n, so that putChunk can take a whole byte at
    // a time.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the body alone, while the checksum covers type and body; hence typeStart is
// taken after the length is written.
void putChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& body) {
    static const std::array<std::uint32_t, 256> table = crcTable();
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), body.begin(), body.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = typeStart; i < out.size(); ++i) crc = table[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    putBigEndian(out, crc ^ 0xFFFFFFFFu);
}

// The PNG filter of one row that leaves the smallest differences, which
// deflate then packs best: 0 the row as it is, 1 less the pixel to the left,
// 2 less the pixel above.
void appendFilteredRow(std::vector<std::uint8_t>& out, const std::uint8_t* row,
                       const std::uint8_t* above, std::size_t rowBytes) {
    // Differences wrap modulo 256, and the decoder's addition wraps back: 5 - 10 is stored as 251.
    // Outside the picture, to the left or above, counts as 0.
    const auto filtered = [&](int filter, std::size_t i) -> std::uint8_t {
        if (filter == 1) return static_cast<std::uint8_t>(row[i] - (i >= 3 ? row[i - 3] : 0));
        if (filter == 2) return static_cast<std::uint8_t>(row[i] - (above ? above[i] : 0));
        return row[i];
    };
    int bestFilter = 0;
    long bestCost = -1;
    for (int filter = 0; filter <= 2; ++filter) {
        // Read as signed, 251 costs 5 rather than 251, so small steps down are as cheap as small
        // steps up.
        long cost = 0;
        for (std::size_t i = 0; i < rowBytes; ++i)
            cost += std::abs(static_cast<std::int8_t>(filtered(filter, i)));
        // A tie keeps the lower filter number.
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            bestFilter = filter;
        }
    }
    out.push_back(static_cast<std::uint8_t>(bestFilter));
    for (std::size_t i = 0; i < rowBytes; ++i) out.push_back(filtered(bestFilter, i));
}

}  // namespace

// The size must fit an int, as positions are ints. Empty data still gives a valid stream: header,
// an empty block and the checksum.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
    BitWriter writer(out);
    writer.bits(1, 1);  // the one and last block
    writer.bits(1, 2);  // fixed codes
    MatchFinder finder(data);
    const int size = static_cast<int>(data.size());
    for (int position = 0; position < size;) {
        // Searching before inserting keeps a position from finding itself at distance 0, which has
        // no code.
        const auto [length, distance] = finder.longest(position);
        if (length == 0) {
            writeSymbol(writer, data[position]);
            finder.insert(position++);
            continue;
        }
        writeMatch(writer, length, distance);
        // Positions inside the match are entered too, so that later matches can start there; the
        // loop also moves `position` past the match.
        for (const int end = position + length; position < end; ++position) finder.insert(position);
    }
    // Symbol 256 ends the block, and finish() must come before the checksum, which starts on a
    // whole byte and is taken over the uncompressed data.
    writeSymbol(writer, 256);
    writer.finish();
    putBigEndian(out, adler32(data));
    return out;
}

// Red is taken from bits 16-23, green from 8-15 and blue from 0-7; the top eight bits are dropped.
// 0x00123456 gives 12 34 56.
std::vector<std::uint8_t> rgbBytes(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const std::uint32_t pixel : pixels) {
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return rgb;
}

// `rgb` must hold widthPx * heightPx * 3 bytes, top row first.
std::vector<std::uint8_t> encodePng(int widthPx, int heightPx, const std::vector<std::uint8_t>& rgb) {
    const std::size_t rowBytes = std::size_t(widthPx) * 3;
    std::vector<std::uint8_t> filtered;
    // One more byte a row for its filter number: 1280 x 960 makes 3841 * 960 = 3687360 bytes.
    filtered.reserve((rowBytes + 1) * heightPx);
    for (int y = 0; y < heightPx; ++y) {
        const std::uint8_t* row = rgb.data() + y * rowBytes;
        // The row above is taken from the unfiltered picture, which is what a decoder has rebuilt
        // by then.
        appendFilteredRow(filtered, row, y > 0 ? row - rowBytes : nullptr, rowBytes);
    }

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(widthPx));
    putBigEndian(header, static_cast<std::uint32_t>(heightPx));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filtered rows, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG needs IHDR first and IEND, with its empty body, last.
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibCompress(filtered));
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace morvik
