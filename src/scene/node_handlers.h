// Every node handler the keyword table names. Each takes no arguments, reads
// the rest of its node from the source and returns 0 to go on or nonzero to
// end the conversion (its message already recorded).
#pragma once

// Skipped nodes (scene/skip_node.cpp)
int SkipNode();
int SkipAsciiText();
int SkipWWWInline();
// A keyword in no row of the table: an extension node ("{" then "fields")
// is skipped with a warning, anything else ends the conversion.
int SkipExtensionNodeOrFail(const char* keyword);

// Grouping (scene/)
int CloseGroup();
int ConvertGroup();
int ConvertSwitch();
int ConvertLOD();
int ConvertSeparator();
int ConvertTransformSeparator();
int ConvertAnchorSeparator();
int ConvertAnchorTransformSeparator();
int ConvertDEF();
int ConvertUSE();
int ConvertRenderCulling();
int EndDEF();

// Transforms (scene/)
int ConvertTranslation();
int ConvertRotation();
int ConvertScale();
int ConvertTransform();
int ConvertMatrixTransform();

// Geometry (geometry/)
int ConvertCoordinate3();
int ConvertNormal();
int ConvertTextureCoordinate2();
int ConvertPointSet();
int ConvertIndexedLineSet();
int ConvertIndexedFaceSet();
int ConvertNormalBinding();
int ConvertMaterialBinding();
int ConvertShapeHints();

// Appearance and shapes (appearance/)
int ConvertMaterial();
int ConvertCube();
int ConvertSphere();
int ConvertCylinder();
int ConvertCone();
int ConvertTexture2();
int ConvertTexture2Transform();

// Lights and cameras (lights/)
int ConvertDirectionalLight();
int ConvertPointLight();
int ConvertSpotLight();
int ConvertPerspectiveCamera();
int ConvertOrthographicCamera();
