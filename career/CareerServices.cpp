/*
 * Keeps one process-wide pointer to the current services, not owned here; an achievement completed
 * while none is set is dropped.
 */
#include "career/CareerServices.h"

namespace {
CareerServices* current = nullptr;
}

CareerServices* CareerServices::Current() { return current; }
void CareerServices::Set(CareerServices* const services) { current = services; }

void CareerServices::Complete(const std::string_view achievement) {
    if (current != nullptr) current->CompleteAchievement(achievement);
}
