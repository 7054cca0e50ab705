#pragma once

#include <QStringView>

#include <optional>

#include "model/PathStyle.h"

// The painting properties an SVG element has after its attributes, the
// style sheet's rules and its style attribute: those the model keeps, with
// SVG's defaults (fill black, no stroke, a stroke 1 unit wide).
struct SvgStyle {
  // A paint is none, a colour, or what the model cannot paint (a gradient or
  // pattern without a fallback colour), which paints nothing here.
  enum class PaintKind { None, Colour, Unsupported };
  struct Paint {
    PaintKind kind = PaintKind::None;
    Rgba colour;
    friend bool operator==(const Paint&, const Paint&) = default;
  };

  Paint fill{PaintKind::Colour, Rgba::Black()};
  Paint stroke;
  double strokeWidth = 1.0;  // user units
  double fillOpacity = 1.0;
  double strokeOpacity = 1.0;
  // The element's own opacity and that of its ancestors together: a group's
  // opacity is multiplied into every shape it holds.
  double opacity = 1.0;
  double inheritedOpacity = 1.0;
  bool displayed = true;

  // What a child starts from: the inherited properties, and the opacity so far.
  SvgStyle ForChild() const;
  // Sets one property from the text of its value. An unknown property, an
  // invalid value or one the model cannot keep leaves the style as it was,
  // as CSS ignores a declaration it cannot use; "inherit" takes the parent's.
  void Apply(QStringView name, QStringView value, const SvgStyle& parent);
  // "name: value; name: value" as in a style attribute or a rule's block.
  void ApplyDeclarations(QStringView declarations, const SvgStyle& parent);

  // The path's style: opacities multiplied into the alphas, the stroke's
  // width scaled by `widthScale` (what the transform does to lengths) and
  // kept within the model's range.
  PathStyle ToPathStyle(double widthScale, bool closed) const;

  // "none", a colour name, #rgb, #rgba, #rrggbb, #rrggbbaa, rgb() or rgba()
  // with numbers or percentages.
  static std::optional<Rgba> ParseColour(QStringView text);
  static std::optional<Paint> ParsePaint(QStringView text);
};
