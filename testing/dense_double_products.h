// The member products of the precision check as dense sums over every word,
// one entry at a time, for the tests that hold each element's own products
// to them bit for bit.
#ifndef TESTING_DENSE_DOUBLE_PRODUCTS_H_
#define TESTING_DENSE_DOUBLE_PRODUCTS_H_

#include <gtest/gtest.h>

#include "model/element.h"

namespace truss {

// For n-square column-major matrices: r = k t and, with g, g = t' r, each
// sum from +0; forces = fixed_end + r u, each sum from its fixed-end force;
// t' x from +0; and -t' x as differences from +0.
void dense_nodal_matrices(int n, const double* k, const double* t, double* r, double* g);
void dense_end_forces(int n, const double* r, const double* fixed_end, const double* u,
                      double* forces);
void dense_to_nodal(int n, const double* t, const double* x, double* turned);
void dense_opposite_to_nodal(int n, const double* t, const double* x, double* turned);

// Whether `products` give the dense products' numbers to the last bit, and
// raise the same flags, on k and t: R alone, R with G, the end forces at
// displacements u and fixed-end forces fixed_end from that R, T' of them,
// and -T' of fixed_end.
::testing::AssertionResult as_dense_products(const DoubleProducts& products, int n, const double* k,
                                             const double* t, const double* fixed_end,
                                             const double* u);

// An element's double products against the dense ones on `trials` members
// its own functions make (any direction, ends inclined or not, sections of
// any magnitude, now and then of zero length or extreme words), at
// displacements and fixed-end forces ordinary or extreme.
void expect_element_products_as_dense(const Element& element, int coordinates, int trials);

}  // namespace truss

#endif  // TESTING_DENSE_DOUBLE_PRODUCTS_H_
