// CountersPage: the gallery page of counters and currency: a counter that counts to a new value,
// a currency panel that punches and pulls a burst of flying coins towards itself (each arrival adds
// to the amount), and floating text points.
#pragma once

namespace KitGallery {

class CountersPage {
public:
    static void Build();
};

}  // namespace KitGallery
