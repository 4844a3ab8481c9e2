// Small angle and vector operations of the engine. Angles in radians; the quadrant
// arithmetic uses this module's own half-pi, and results depend on it.
#pragma once

namespace engine {

// The angle of the vector (x, y) in [0, 2 pi). Note the argument order: y first.
double ArcTan2(double y, double x);

// The angle folded into [0, 2 pi).
double NormaliseAngle(double angle);

// The arcsine; beyond -1..1 it gives -half-pi or half-pi instead of failing.
double ArcSin(double s);

// The vector divided by its length; (0, 0, 0) for a zero vector.
void UnitVector(double x, double y, double z, double& ux, double& uy, double& uz);

// a x b.
void CrossProduct(double ax, double ay, double az, double bx, double by, double bz, double& cx,
                  double& cy, double& cz);

// The length of (x, y, z); exactly 0 for the zero vector.
double VectorLength(double x, double y, double z);

// a - b.
void VectorSubtract(double ax, double ay, double az, double bx, double by, double bz, double& cx,
                    double& cy, double& cz);

}  // namespace engine
