#pragma once
#include "qp/image/Bitmap.h"

namespace qp {
class RenderBackend;
class Stage;
}  // namespace qp

namespace qtest {

// One frame of the stage on the backend, cleared to the stage's colour the
// way the runtime draws it, and the finished frame's pixels. A backend that
// cannot read its pixels back is a fatal failure of the test: where the
// test must stop there, call this inside ASSERT_NO_FATAL_FAILURE.
qp::Bitmap renderStage(qp::RenderBackend& backend, qp::Stage& stage);

}  // namespace qtest
