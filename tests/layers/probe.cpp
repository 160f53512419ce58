// One include through the include path of the layer a probe links (see tests/CMakeLists.txt).
#include TESS_PROBE_HEADER
