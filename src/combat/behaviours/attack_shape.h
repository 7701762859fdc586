#pragma once

#include "engine/base/math.h"

/// The area that one strike covers, and the warning shape that foretells it: a sector about a direction, a box that
/// starts at its origin and reaches along the direction, or a circle.
struct sAttackShape {
    enum class eKind { Sector, Box, Circle };

    eKind eShape = eKind::Circle;
    engine::Vec3 v3Origin{};
    engine::Vec3 v3Dir{1, 0, 0};
    /// The radius of a sector or a circle; the length of a box.
    float fReach = 0;
    /// The full opening of a sector, in degrees; the width of a box.
    float fSpread = 0;
};

/// The three ways a game plays a warning shape, as methods of `TIndicators` that take the follow target in that game's
/// own terms (a node for the indicator system, a network id for the relay to every machine), and the one rule that
/// turns a shape into their values.
template <class TIndicators, class TFollow, class TResult>
struct sWarningPlays {
    TResult (TIndicators::*Sector)(TFollow, engine::Vec3, engine::Vec3, float, float, float, float);
    TResult (TIndicators::*Box)(TFollow, engine::Vec3, engine::Vec3, float, float, float, float);
    TResult (TIndicators::*Circle)(TFollow, engine::Vec3, float, float, float);

    /// A sector reaches its distance and opens by its spread; a box is as wide as its spread and as long as its
    /// reach; a circle's reach is its radius.
    TResult Play(TIndicators& indicators, TFollow follow, const sAttackShape& shape, float fFadeIn, float fKeep) const {
        switch (shape.eShape) {
            case sAttackShape::eKind::Sector:
                return (indicators.*Sector)(follow, shape.v3Origin, shape.v3Dir, shape.fReach, shape.fSpread, fFadeIn,
                                            fKeep);
            case sAttackShape::eKind::Box:
                return (indicators.*Box)(follow, shape.v3Origin, shape.v3Dir, shape.fSpread, shape.fReach, fFadeIn,
                                         fKeep);
            case sAttackShape::eKind::Circle:
                return (indicators.*Circle)(follow, shape.v3Origin, shape.fReach, fFadeIn, fKeep);
        }
        return TResult();
    }
};
