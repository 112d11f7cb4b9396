/*
 * Makes test signals as plain float vectors, measures the ones that come back from the mixer, and
 * assembles WAV files byte by byte. Sine and Constant give mono samples; a rendered stereo mix
 * first goes through Channel, and the resulting single channel through Peak, Mean,
 * ZeroCrossingFrequency or ToneAmplitude. RiffBuilder collects chunks in call order and adds the
 * RIFF header only in Build, when the total size is known.
 */
#pragma once
// Signals, measurements and hand-built files shared by the audio tests.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace engine::testing_audio {

inline std::vector<float> Sine(double hz, double seconds, int rate, float amplitude) {
  // Rounding, not truncating, keeps a product that falls a hair below a whole number from losing a
  // sample.
  std::vector<float> out(static_cast<std::size_t>(std::llround(seconds * rate)));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return out;
}

inline std::vector<float> Constant(float value, double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::llround(seconds * rate)), value);
}

// One channel of interleaved stereo frames.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, std::size_t firstFrame = 0,
                                  std::size_t lastFrame = SIZE_MAX) {
  std::vector<float> out;
  const std::size_t frames = stereo.size() / 2;
  // lastFrame is exclusive, and a range past the end gives fewer samples or none.
  for (std::size_t f = firstFrame; f < frames && f < lastFrame; ++f) out.push_back(stereo[2 * f + channel]);
  return out;
}

// An empty signal gives 0, the same as silence.
inline float Peak(const std::vector<float>& v) {
  float p = 0.0f;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

inline double Mean(const std::vector<float>& v) {
  double s = 0.0;
  for (float x : v) s += x;
  return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

// Frequency in Hz from the rising zero crossings (linearly interpolated) of a signal.
inline double ZeroCrossingFrequency(const std::vector<float>& v, int rate) {
  double first = -1.0, last = -1.0;
  int count = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    // Strictly below and then at or above zero, so a sample of exactly 0 counts as one crossing,
    // not two.
    if (v[i - 1] < 0.0f && v[i] >= 0.0f) {
      // From -0.1 to 0.3 the line crosses zero a quarter of the way: -0.1 / -0.4 = 0.25 after
      // sample i - 1.
      const double t = static_cast<double>(i - 1) + v[i - 1] / static_cast<double>(v[i - 1] - v[i]);
      if (first < 0.0) first = t;
      last = t;
      ++count;
    }
  }
  if (count < 2) return 0.0;
  // Crossings enclose one period fewer than their number: 5 of them span 4 periods.
  return (count - 1) / ((last - first) / rate);
}

// Amplitude of the component at `hz` (one bin of a DFT over the whole signal).
inline double ToneAmplitude(const std::vector<float>& v, double hz, int rate) {
  double re = 0.0, im = 0.0;
  const double w = 2.0 * std::numbers::pi * hz / rate;
  for (std::size_t i = 0; i < v.size(); ++i) {
    re += v[i] * std::cos(w * static_cast<double>(i));
    im -= v[i] * std::sin(w * static_cast<double>(i));
  }
  // A sine of amplitude A sums to A x N / 2 in its bin, hence the factor 2 / N. This is exact only
  // when the signal holds whole cycles of hz.
  return 2.0 * std::hypot(re, im) / static_cast<double>(v.size());
}

// A RIFF file assembled chunk by chunk, independent of the module's own writer.
class RiffBuilder {
 public:
  // The declared size is separate from the body so that a test can write a header that disagrees
  // with its data; pad set to false leaves out the byte that aligns an odd body.
  RiffBuilder& Chunk(const std::string& tag, const std::vector<std::uint8_t>& body, std::uint32_t declaredSize,
                     bool pad = true) {
    Append(tag);
    Le(declaredSize, 4);
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    if (pad && body.size() % 2) bytes_.push_back(0);
    return *this;
  }
  RiffBuilder& Chunk(const std::string& tag, const std::vector<std::uint8_t>& body) {
    return Chunk(tag, body, static_cast<std::uint32_t>(body.size()));
  }
  std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // Counts the WAVE tag and the chunks, but not the RIFF tag or this field itself.
    const auto size = static_cast<std::uint32_t>(bytes_.size() + 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), bytes_.begin(), bytes_.end());
    return out;
  }

  static void PutLe(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    // Lowest byte first: 0x1234 in two bytes becomes 34 12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // A "fmt " body: 16 bytes, or 40 for WAVE_FORMAT_EXTENSIBLE wrapping `code`.
  static std::vector<std::uint8_t> Format(int code, int channels, int rate, int bits, bool extensible = false) {
    std::vector<std::uint8_t> f;
    PutLe(f, extensible ? 0xFFFE : code, 2);
    PutLe(f, channels, 2);
    PutLe(f, rate, 4);
    // Bytes per second: 44100 x 2 x 16 / 8 = 176400. The next field is the size of one frame, here
    // 4.
    PutLe(f, static_cast<std::uint64_t>(rate) * channels * bits / 8, 4);
    PutLe(f, channels * bits / 8, 2);
    PutLe(f, bits, 2);
    if (extensible) {
      PutLe(f, 22, 2);    // cbSize
      PutLe(f, bits, 2);  // valid bits
      PutLe(f, channels == 2 ? 3 : 4, 4);
      // These two bytes and the 14 below form the 16-byte sub-format, which completes the 40
      // bytes.
      PutLe(f, code, 2);
      const std::uint8_t suffix[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
      f.insert(f.end(), suffix, suffix + 14);
    }
    return f;
  }

 private:
  // The tag needs at least four characters; further ones are ignored.
  void Append(const std::string& tag) { bytes_.insert(bytes_.end(), tag.begin(), tag.begin() + 4); }
  void Le(std::uint64_t v, int n) { PutLe(bytes_, v, n); }
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::testing_audio
