// The variant of the run in progress.
#include "model/variant.h"

namespace truss {
namespace {

const Variant* g_variant = nullptr;

}  // namespace

const Variant& variant() { return *g_variant; }

VariantScope::VariantScope(const Variant& v) : outer_(g_variant) { g_variant = &v; }
VariantScope::~VariantScope() { g_variant = outer_; }

}  // namespace truss
