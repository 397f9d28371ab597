#pragma once

namespace QuorvexGames::Ramfold::GamePlay::Data {

// A pair of floats: tile coordinates (row, column) or a field size (columns, rows).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Coordinates hold whole numbers, so the tolerance only absorbs float noise.
    friend bool operator==(const Vector2& a, const Vector2& b) {
        const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
        const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
        return dx * dx + dy * dy < 1e-10;
    }
};

}  // namespace QuorvexGames::Ramfold::GamePlay::Data
