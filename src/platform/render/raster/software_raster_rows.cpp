#include "platform/render/detail/raster/software_raster_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::raster {
namespace {

using Word = std::uint32_t;
using Fixed = std::int32_t;
using C = RowValues::Channel;

// RGBA32 keeps alpha in the last byte in memory, wherever that puts it in a word.
constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;
constexpr Word kOpaque = 0xFFu << kAlphaShift;
// Two channels of a word, one per 16-bit lane, so one multiply serves both.
constexpr Word kLanes = 0x00FF00FF;

Word Pack(unsigned r, unsigned g, unsigned b) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                 static_cast<std::uint8_t>(b), 255};
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

unsigned AlphaOf(Word pixel) {
  return (pixel >> kAlphaShift) & 0xFF;
}

// x / 255 rounded to nearest, for x up to 255 * 255.
unsigned Div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The same in both lanes at once.
Word Div255Lanes(Word x) {
  x += 0x00800080;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// SDL_BLENDMODE_BLEND: colour = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a). The
// source arrives with its alpha byte full, so the one sum gives both.
Word Mix(Word dst, Word src, unsigned a) {
  const unsigned keep = 255 - a;
  const Word rb = Div255Lanes((src & kLanes) * a + (dst & kLanes) * keep);
  const Word ga = Div255Lanes(((src >> 8) & kLanes) * a + ((dst >> 8) & kLanes) * keep);
  return rb | (ga << 8);
}

struct Pixel {
  Word colour;  // alpha byte full
  unsigned alpha;
};

// Two pixels' channels, one per 16-bit lane (one SSE2 or WebAssembly SIMD register): every
// product and sum of a blend fits in a lane.
constexpr int kGroup = 2;
using Bytes = std::uint8_t __attribute__((vector_size(kGroup * 4)));
using Lanes = std::uint16_t __attribute__((vector_size(kGroup * 8)));

Lanes Widen(const void* pixels) {
  Bytes bytes;
  std::memcpy(&bytes, pixels, sizeof bytes);
  return __builtin_convertvector(bytes, Lanes);
}

// Div255 in every lane, for sums up to 255 * 255.
Lanes Div255Each(Lanes x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Mix for every lane at once: (src * a + dst * (255 - a)) / 255, rounded to nearest. An alpha
// of 255 gives the source and 0 the destination exactly, so no pixel needs a branch.
void MixGroup(Word* out, Lanes src_times_alpha, Lanes keep) {
  const Bytes mixed = __builtin_convertvector(Div255Each(src_times_alpha + Widen(out) * keep), Bytes);
  std::memcpy(out, &mixed, sizeof mixed);
}

template <class Source>
void BlendRow(Word* out, int count, Source source) {
  int i = 0;
  for (; i + kGroup <= count; i += kGroup) {
    Word colours[kGroup];
    Lanes alpha;
    unsigned any = 0, all = 255;
    for (int k = 0; k < kGroup; ++k) {
      const Pixel p = source.Next();
      colours[k] = p.colour;
      for (int c = 0; c < 4; ++c) alpha[k * 4 + c] = static_cast<std::uint16_t>(p.alpha);
      any |= p.alpha;
      all &= p.alpha;
    }
    if (all == 255)
      std::memcpy(out + i, colours, sizeof colours);
    else if (any != 0)
      MixGroup(out + i, Widen(colours) * alpha, 255 - alpha);
  }
  for (; i < count; ++i) {
    const Pixel p = source.Next();
    if (p.alpha != 0) out[i] = Mix(out[i], p.colour, p.alpha);
  }
}

// Colour channels stepped along the row.
struct ColourRamp {
  Fixed r, g, b, a, dr, dg, db, da;

  explicit ColourRamp(const RowValues& v)
      : r(v.at[C::kR]),
        g(v.at[C::kG]),
        b(v.at[C::kB]),
        a(v.at[C::kA]),
        dr(v.step[C::kR]),
        dg(v.step[C::kG]),
        db(v.step[C::kB]),
        da(v.step[C::kA]) {}
  void Step() {
    r += dr;
    g += dg;
    b += db;
    a += da;
  }
};

struct Gradient {
  ColourRamp ramp;
  Pixel Next() {
    const Pixel p{Pack(ramp.r >> 16, ramp.g >> 16, ramp.b >> 16), static_cast<unsigned>(ramp.a >> 16)};
    ramp.Step();
    return p;
  }
};

// Picture texels for successive pixels: walking across picture rows, or along a single one.
struct AffineFetch {
  const Texels& texels;
  Fixed u, v, du, dv;

  AffineFetch(const Texels& t, const RowValues& values)
      : texels(t), u(values.at[C::kU]), v(values.at[C::kV]), du(values.step[C::kU]), dv(values.step[C::kV]) {}
  Word Next() {
    const Word texel = texels.pixels[(v >> 16) * texels.pitch + (u >> 16)];
    u += du;
    v += dv;
    return texel;
  }
};

struct RowFetch {
  const Word* row;
  Fixed u, du;

  RowFetch(const Texels& t, const RowValues& values)
      : row(t.pixels + (values.at[C::kV] >> 16) * t.pitch), u(values.at[C::kU]), du(values.step[C::kU]) {}
  Word Next() {
    const Word texel = row[u >> 16];
    u += du;
    return texel;
  }
};

// How the colour modulates a texel, one pixel at a time: every channel scaled by the colour's.
Pixel Modulate(Word texel, unsigned r, unsigned g, unsigned b, unsigned a) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &texel, sizeof texel);
  return {Pack(Div255(bytes[0] * r), Div255(bytes[1] * g), Div255(bytes[2] * b)), Div255(bytes[3] * a)};
}

// White at full strength: the texel as it is.
struct NoTint {
  NoTint(const Paint&, const RowValues&) {}
  Pixel Apply(Word texel) const { return {texel | kOpaque, AlphaOf(texel)}; }
  void Step() {}
};

struct UniformTint {
  SDL_Color c;

  UniformTint(const Paint& paint, const RowValues&) : c(paint.colour) {}
  Pixel Apply(Word texel) const { return Modulate(texel, c.r, c.g, c.b, c.a); }
  void Step() {}
};

struct RampTint {
  ColourRamp ramp;

  RampTint(const Paint&, const RowValues& values) : ramp(values) {}
  Pixel Apply(Word texel) const {
    return Modulate(texel, ramp.r >> 16, ramp.g >> 16, ramp.b >> 16, ramp.a >> 16);
  }
  void Step() { ramp.Step(); }
};

template <class Fetch, class Tint>
struct Textured {
  Fetch fetch;
  Tint tint;
  Pixel Next() {
    const Pixel p = tint.Apply(fetch.Next());
    tint.Step();
    return p;
  }
};

void SolidRow(Word* out, int count, const RowValues&, const Paint& paint) {
  std::fill_n(out, count, Pack(paint.colour.r, paint.colour.g, paint.colour.b));
}

// One colour over many pixels: its share of the sum is worked out once.
void SolidBlendRow(Word* out, int count, const RowValues&, const Paint& paint) {
  const SDL_Color c = paint.colour;
  const Word colour = Pack(c.r, c.g, c.b);
  Word colours[kGroup];
  std::fill_n(colours, kGroup, colour);
  const Lanes alpha = Lanes{} + c.a;
  const Lanes src_times_alpha = Widen(colours) * alpha, keep = 255 - alpha;
  int i = 0;
  for (; i + kGroup <= count; i += kGroup) MixGroup(out + i, src_times_alpha, keep);
  for (; i < count; ++i) out[i] = Mix(out[i], colour, c.a);
}

void GradientRow(Word* out, int count, const RowValues& values, const Paint&) {
  BlendRow(out, count, Gradient{ColourRamp(values)});
}

template <class Fetch, class Tint>
void TexturedRow(Word* out, int count, const RowValues& values, const Paint& paint) {
  BlendRow(out, count, Textured<Fetch, Tint>{Fetch(*paint.texels, values), Tint(paint, values)});
}

// The colour's channels in the lanes of a group of pixels.
Lanes Repeated(SDL_Color c) {
  Lanes lanes;
  for (int k = 0; k < kGroup; ++k) {
    lanes[4 * k] = c.r;
    lanes[4 * k + 1] = c.g;
    lanes[4 * k + 2] = c.b;
    lanes[4 * k + 3] = c.a;
  }
  return lanes;
}

// A picture under one colour, two groups of texels at a time: each channel modulated in its
// lane (white at full strength leaves the texels as they are), each pixel's alpha spread over
// its lanes and a group blended at once. Clear texels leave the pixels alone, and opaque ones
// untinted replace them; the rest of the row (less than two groups) goes one pixel at a time.
template <class Fetch, bool kTinted>
void PictureRow(Word* out, int count, const RowValues& values, const Paint& paint) {
  static_assert(kGroup == 2, "the alpha spreads over the lanes of two pixels");
  constexpr int kStep = 2 * kGroup;
  Fetch fetch(*paint.texels, values);
  const Lanes tint = Repeated(paint.colour);
  constexpr Lanes kAlphaFull = {0, 0, 0, 255, 0, 0, 0, 255};
  const auto blend = [&](Word* at, const Word* texels) {
    Lanes lanes = Widen(texels);
    if (kTinted) lanes = Div255Each(lanes * tint);
    const Lanes alpha = __builtin_shufflevector(lanes, lanes, 3, 3, 3, 3, 7, 7, 7, 7);
    MixGroup(at, (lanes | kAlphaFull) * alpha, 255 - alpha);
  };
  int i = 0;
  for (; i + kStep <= count; i += kStep) {
    Word texels[kStep];
    Word all = ~Word{0}, any = 0;
    for (Word& texel : texels) {
      texel = fetch.Next();
      all &= texel;
      any |= texel;
    }
    if ((any & kOpaque) == 0) continue;
    if (!kTinted && (all & kOpaque) == kOpaque) {
      std::memcpy(out + i, texels, sizeof texels);
      continue;
    }
    blend(out + i, texels);
    blend(out + i + kGroup, texels + kGroup);
  }
  if (kTinted)
    BlendRow(out + i, count - i, Textured<Fetch, UniformTint>{fetch, UniformTint(paint, values)});
  else
    BlendRow(out + i, count - i, Textured<Fetch, NoTint>{fetch, NoTint(paint, values)});
}

template <class Fetch>
RowFiller TexturedFiller(const Paint& paint) {
  if (!paint.uniform) return TexturedRow<Fetch, RampTint>;
  const SDL_Color c = paint.colour;
  const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  return white ? PictureRow<Fetch, false> : PictureRow<Fetch, true>;
}

}  // namespace

std::uint32_t PackedColour(SDL_Color colour) {
  return Pack(colour.r, colour.g, colour.b);
}

std::uint32_t Blend(std::uint32_t under, std::uint32_t colour, unsigned alpha) {
  return Mix(under, colour, alpha);
}

RowFiller ChooseRowFiller(const Paint& paint) {
  if (paint.uniform && paint.colour.a == 0) return nullptr;
  if (paint.texels)
    return paint.rows_follow_picture ? TexturedFiller<RowFetch>(paint) : TexturedFiller<AffineFetch>(paint);
  if (!paint.uniform) return GradientRow;
  return paint.colour.a == 255 ? SolidRow : SolidBlendRow;
}

}  // namespace platform::raster
