// 3-D vector and line geometry on coordinates passed as separate doubles, and rotation
// matrices (indexed 1 to 3) from angles in degrees. Degrees convert with the factor
// 3.141592654 / 180, not the exact one, so results carry that rounding.
#pragma once

#include <string>
#include <vector>

#include "Value.h"

namespace halvo {

class CGeometry {
public:
    // Angle between the directions of two lines, 0 to 180 degrees; 0 for a line of
    // zero length.
    double AngleBetweenLines(double arLine1Point1X, double arLine1Point1Y, double arLine1Point1Z,
                             double arLine1Point2X, double arLine1Point2Y, double arLine1Point2Z,
                             double arLine2Point1X, double arLine2Point1Y, double arLine2Point1Z,
                             double arLine2Point2X, double arLine2Point2Y,
                             double arLine2Point2Z) const;
    double AngleBetweenVectors(double arVector1X, double arVector1Y, double arVector1Z,
                               double arVector2X, double arVector2Y, double arVector2Z) const;

    // Rz(z) Ry(y) Rx(x), indexed (1 to 3, 1 to 3).
    void BuildTransformationMatrix(double arDegX, double arDegY, double arDegZ,
                                   ValueArray& aaRotMatrix) const;

    // Foot of the perpendicular from the point onto the infinite line; two equal line
    // points are an arithmetic fault.
    void IntersectNormalPointToLine(double arLine1X, double arLine1Y, double arLine1Z,
                                    double arLine2X, double arLine2Y, double arLine2Z,
                                    double arPointX, double arPointY, double arPointZ,
                                    double& arInterX, double& arInterY, double& arInterZ) const;
    // Distance from the point to the infinite line; 0 when the line points are equal.
    double LineDistanceToPoint(double arLine1X, double arLine1Y, double arLine1Z, double arLine2X,
                               double arLine2Y, double arLine2Z, double arPointX, double arPointY,
                               double arPointZ) const;

    // A x B over indexes from 1, whatever the arrays' lower bounds; the result is
    // indexed (1 to rows of A, 1 to columns of B).
    void MatrixMultiply(const ValueArray& aaMatrixA, const ValueArray& aaMatrixB,
                        ValueArray& aaMatrixResult) const;
    // The matrix times the point as a column.
    void TransformPoint(double arOriginalPointX, double arOriginalPointY, double arOriginalPointZ,
                        const ValueArray& aaRotMatrix, double& arNewPointX, double& arNewPointY,
                        double& arNewPointZ) const;

    // The vector scaled to length 1; the zero vector stays zero.
    void UnitVector3d(double arVectorX, double arVectorY, double arVectorZ, double& arUnitX,
                      double& arUnitY, double& arUnitZ) const;
    void VectorAdd3d(double arVector1X, double arVector1Y, double arVector1Z, double arVector2X,
                     double arVector2Y, double arVector2Z, double& arResultX, double& arResultY,
                     double& arResultZ) const;
    void VectorCrossProduct3d(double arVector1X, double arVector1Y, double arVector1Z,
                              double arVector2X, double arVector2Y, double arVector2Z,
                              double& arResultX, double& arResultY, double& arResultZ) const;
    void VectorDotProduct3d(double arVector1X, double arVector1Y, double arVector1Z,
                            double arVector2X, double arVector2Y, double arVector2Z,
                            double& arResult) const;
    double VectorMagnitude3d(double arVectorX, double arVectorY, double arVectorZ) const;
    void VectorSubtract3d(double arVector1X, double arVector1Y, double arVector1Z,
                          double arVector2X, double arVector2Y, double arVector2Z,
                          double& arResultX, double& arResultY, double& arResultZ) const;

    // Built-in self test: appends a fixed name for every failed test.
    void SelfTest(std::vector<std::string>& failedTests) const;
};

}  // namespace halvo
