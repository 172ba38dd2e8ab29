// Encoding and decoding of the version block. Decoding trusts nothing: every
// length is checked against both the block's own length and the bytes given.
#include "platform/version/versionblock.h"

#include <algorithm>

namespace ll::version {

namespace {

// Reads forward through a span; any read past its end marks it failed.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    std::size_t used() const { return pos_; }
    // The bytes 34 12 (hex) give 0x1234. A failed read gives 0, which looks like a real value, so
    // callers must consult ok() before they trust results.
    std::uint32_t u16() { return take(2) ? std::uint32_t(at(0)) | std::uint32_t(at(1)) << 8 : 0; }
    std::uint32_t u32() {
        return take(4) ? std::uint32_t(at(0)) | std::uint32_t(at(1)) << 8 | std::uint32_t(at(2)) << 16 |
                             std::uint32_t(at(3)) << 24
                       : 0;
    }
    // If the length itself cannot be read, n is 0 and take(0) still fails, because the cursor has
    // already failed.
    std::string text() {
        std::size_t n = u16();
        if (!take(n)) return {};
        return std::string(reinterpret_cast<const char*>(bytes_.data() + last_), n);
    }

private:
    bool take(std::size_t n) {
        // pos_ never passes the end, so the subtraction cannot wrap. Failure is permanent: a
        // later, shorter read fails too, which lets a caller make several reads and check once.
        if (!ok_ || bytes_.size() - pos_ < n) return ok_ = false;
        last_ = pos_;
        pos_ += n;
        return true;
    }
    std::uint8_t at(std::size_t i) const { return bytes_[last_ + i]; }

    std::span<const std::uint8_t> bytes_;
    // pos_ is where the next read starts; last_ is where the latest successful one started, the
    // base for at() and text().
    std::size_t pos_ = 0, last_ = 0;
    bool ok_ = true;
};

}  // namespace

std::vector<std::uint8_t> EncodeVersionBlock(const VersionFixed& fixed, std::span<const VersionString> texts) {
    std::vector<std::uint8_t> out(VersionBlockSize(texts));
    EncodeVersionBlockInto(fixed, texts, out.data());
    return out;
}

const std::string* VersionBlock::Find(std::string_view key) const {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == key; });
    // The pointer is into texts, so it holds only while this block lives and texts is not changed.
    return it == texts.end() ? nullptr : &it->second;
}

std::optional<VersionBlock> DecodeVersionBlock(std::span<const std::uint8_t> bytes) {
    // The size test comes first, so the magic comparison and the subspan below stay within bytes.
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return {};
    Cursor header(bytes.subspan(kMagic.size()));
    std::uint32_t layout = header.u16();
    std::uint32_t count = header.u16();
    std::uint32_t length = header.u32();
    // These bounds keep length - kHeaderSize from wrapping and the body's subspan within bytes.
    if (layout != kLayout || length < kHeaderSize || length > bytes.size()) return {};

    VersionBlock block;
    block.fixed.fileVersionMS = header.u32();
    block.fixed.fileVersionLS = header.u32();
    block.fixed.productVersionMS = header.u32();
    block.fixed.productVersionLS = header.u32();
    block.fixed.flagsMask = header.u32();
    block.fixed.flags = header.u32();

    // The body ends at the block's own length, so a text cannot run into bytes that follow the
    // block. A length of 43 leaves 7 bytes, just enough for key "A" and value "bc" with their two
    // length fields.
    Cursor body(bytes.subspan(kHeaderSize, length - kHeaderSize));
    for (std::uint32_t i = 0; i < count && body.ok(); ++i) {
        std::string key = body.text();
        std::string value = body.text();
        // A pair cut off partway is not stored.
        if (body.ok()) block.texts.emplace_back(std::move(key), std::move(value));
    }
    // The texts must fill the block exactly: a short or overlong table is corrupt.
    if (!header.ok() || !body.ok() || body.used() != length - kHeaderSize) return {};
    return block;
}

}  // namespace ll::version
