// Picture statistics of a section and its noise fill, read and written byte by byte with every
// index tested.
#include "support/cDIBSection.h"

#include "platform/clock.h"
#include "platform/picture_view.h"
#include "support/errors.h"

#include <cstdlib>
#include <random>

namespace kv {
namespace {

// The statistics look at one pixel in every fifth row only: their cost follows the height.
constexpr int Sample_Row_Step = 5;

// Blue + green + red of the first pixel of each sampled memory row, in row order.
template <class Each>
int32_t For_Each_Sample(const platform::ConstPictureView& view, Each&& each) {
    int32_t samples = 0;
    for (int y = 0; y <= view.height - 1; y += Sample_Row_Step) {
        // The pixels of the row from byte 0 to byte 0 in steps of 5: the first pixel only.
        for (std::ptrdiff_t x = 0; x <= 0; x += 5) {
            const int sum = platform::memory_byte(view, x, y) + platform::memory_byte(view, x + 1, y) +
                            platform::memory_byte(view, x + 2, y);
            each(sum);
            samples = to_int32(int64_t{samples} + 1);
        }
    }
    return samples;
}

}  // namespace

int16_t cDIBSection::Image_Brightness() {
    if (Height() == 0) return 0;
    int32_t total = 0;
    const int32_t samples = For_Each_Sample(Pixel_View(), [&](int sum) { total = to_int32(int64_t{total} + sum); });
    return CInt(static_cast<double>(total) / samples);
}

int16_t cDIBSection::Image_Contrast() {
    if (Height() == 0) return 0;
    const int16_t mean = Image_Brightness();
    int32_t total = 0;
    const int32_t samples = For_Each_Sample(Pixel_View(), [&](int sum) {
        total = to_int32(int64_t{total} + std::abs(to_int16(int32_t{mean} - sum)));
    });
    return CInt(static_cast<double>(total) / samples);
}

void cDIBSection::RandomiseBits(bool gray) {
    // Seeded anew at every call from the time of day, in seconds.
    const double timer = platform::clock().now().time().msecsSinceStartOfDay() / 1000.0;
    std::mt19937 generator(static_cast<std::mt19937::result_type>(timer * 1000.0));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto random_byte = [&] { return static_cast<uint8_t>(CLng(unit(generator) * 255)); };

    const platform::PictureView view = Pixel_View();
    const std::ptrdiff_t x_end = (std::ptrdiff_t{Width()} - 1) * 3;
    if (gray) {
        for (int y = 0; y <= Height() - 1; ++y) {
            for (std::ptrdiff_t x = 0; x <= x_end; x += 3) {
                const uint8_t grey = random_byte();
                platform::memory_byte(view, x, y) = grey;
                platform::memory_byte(view, x + 1, y) = grey;
                platform::memory_byte(view, x + 2, y) = grey;
            }
        }
        return;
    }
    for (std::ptrdiff_t x = 0; x <= x_end; x += 3) {
        for (int y = 0; y <= Height() - 1; ++y) {
            platform::memory_byte(view, x, y) = 0;
            platform::memory_byte(view, x + 1, y) = random_byte();
            platform::memory_byte(view, x + 2, y) = random_byte();
        }
    }
}

}  // namespace kv
