#pragma once

// A board point or a shape cell: x is the row (counted up from the bottom), y the column.
struct BPoint {
    int x = 0;
    int y = 0;
    int status = 0;
    BPoint() = default;
    BPoint(int x_, int y_, int status_) : x(x_), y(y_), status(status_) {}
    bool operator==(const BPoint&) const = default;
};
