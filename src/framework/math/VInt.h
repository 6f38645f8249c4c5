// Fixed-point vectors, in thousandths.
#pragma once

struct VInt2 {
    // A component of 1500 stands for 1.5.
    static constexpr int Precision = 1000;

    int x = 0;
    int y = 0;

    bool operator==(const VInt2&) const = default;
};

// VQuaternion::Euler reads one of these as angles in thousandths of a degree.
struct VInt3 {
    static constexpr int Precision = 1000;

    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const VInt3&) const = default;
};
