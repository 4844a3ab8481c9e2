// The degree and radian factors of the library and the engine, one place for all of them.
// They differ in their last digits and the results depend on those digits, so each routine
// keeps its own factor, named here after the routines that use it.
#pragma once

namespace halvo {

// CGeometry: every degree conversion (3.141592654 / 180).
inline constexpr double kGeometryDegToRad = 0.017453292522222223;
// CTrigonometry: pi for its inverse functions and its Degrees and Radians.
inline constexpr double kTrigonometryPi = 3.14159265358979;
// The engine's geometric property pass and motion ratios.
inline constexpr double kPropertyRadToDeg = 57.29577952;
inline constexpr double kPropertyDegToRad = 0.017453292;
// The engine's wheel-position solver: the steering axis turned to its declination.
inline constexpr double kSolverDegToRad = 0.017453292;
// The engine's coordinate geometry: rotation matrices from angles in degrees (3.1415926 / 180).
inline constexpr double kCoordGeomDegToRad = 0.017453292222222222;
// The engine's small angle operations: the quadrant arithmetic of ArcTan2, NormaliseAngle
// and ArcSin.
inline constexpr double kMathsHalfPi = 1.570796326794895;
// The wireframe: its view rotations (degrees to radians), the circle tilts it derives
// (radians to degrees) and the 10-degree step of its circles.
inline constexpr double kWireframeDegToRad = 0.017453292;
inline constexpr double kWireframeRadToDeg = 57.29578049044297;
inline constexpr double kWireframeCircleStep = 0.17453292222222222;

}  // namespace halvo
