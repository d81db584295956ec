/*
 * Another empty class, independent of any other header or type.
 */
#pragma once
class Unlisted {};
