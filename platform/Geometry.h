#pragma once
// Small geometry records shared by the platform interface and its users. A Rect
// is half-open: right and bottom are exclusive, so width = right - left.

namespace orvela {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect FromSize(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr Rect Intersected(const Rect& other) const {
        Rect result{left > other.left ? left : other.left, top > other.top ? top : other.top,
                    right < other.right ? right : other.right,
                    bottom < other.bottom ? bottom : other.bottom};
        if (result.IsEmpty())
            return {};
        return result;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace orvela
