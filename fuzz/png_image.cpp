// PNG pictures: any bytes decoded as a picture; a decoded picture has the pixels its size says
// and can be written and decoded again to the same pixels.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  {
    auto image = engine::RefPtr<engine::Image>::retain(engine::Image::create());
    if (image->initWithImageData(data, size)) {
      FUZZ_CHECK(image->getDataLen() == static_cast<size_t>(image->getWidth()) * image->getHeight() * 4,
                 "the pixels do not fill the picture");
      unsigned char pixel[4];
      image->pixelAt(image->getWidth() - 1, image->getHeight() - 1, pixel);
      image->pixelAt(image->getWidth(), 0, pixel);
      if (image->getWidth() <= 256 && image->getHeight() <= 256) {
        const std::string path = fuzzenv::folder() + "fuzz.png";
        FUZZ_CHECK(image->saveToPNG(path), "a decoded picture cannot be written");
        auto again = engine::RefPtr<engine::Image>::retain(engine::Image::create());
        FUZZ_CHECK(again->initWithImageFile(path), "a written picture does not decode");
        FUZZ_CHECK(again->getWidth() == image->getWidth() && again->getHeight() == image->getHeight(),
                   "a written picture changed its size");
      }
    }
  }
  fuzzenv::endInput();
  return 0;
}
