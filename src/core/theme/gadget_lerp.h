#pragma once

#include <QColor>
#include <QMetaProperty>

// Linear interpolation of every colour property of a Q_GADGET, for cross-fading themes.
namespace GadgetLerp {

inline QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                            mix(a.alphaF(), b.alphaF()));
}

template<class Gadget>
Gadget lerp(const Gadget &a, const Gadget &b, double t)
{
    if (t <= 0.0) {
        return a;
    }
    if (t >= 1.0) {
        return b;
    }
    Gadget out = b;
    const QMetaObject &meta = Gadget::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType() == QMetaType::fromType<QColor>()) {
            const QColor from = property.readOnGadget(&a).template value<QColor>();
            const QColor to = property.readOnGadget(&b).template value<QColor>();
            property.writeOnGadget(&out, lerpColor(from, to, t));
        }
    }
    return out;
}

} // namespace GadgetLerp
