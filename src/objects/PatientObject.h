// Patients and the doctor: plain game objects under their own kind. What sets them apart
// depends on their type and name (the "-owww" rule, the doctor's sounds) and lives in GameObject.
#pragma once

#include "objects/GameObject.h"

namespace tovrik {

class PatientObject final : public GameObject {};

}  // namespace tovrik
