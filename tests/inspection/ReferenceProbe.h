#pragma once

#include "InddFacts.h"

#include <string>

// The probe done the slow, obvious way on a document held whole in memory:
// every window read and searched on its own. The streaming probe must agree.
pagelore::InddFacts referenceProbe(const std::string& document);
