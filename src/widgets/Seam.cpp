#include "Seam.h"

#include <stdexcept>

Seam& Seam::current() {
    auto* seam = dynamic_cast<Seam*>(&Prompt::current());
    if (!seam)
        throw std::logic_error("no Seam installed");
    return *seam;
}
