#include "dbtodo.h"

bool DbTodo::CreateTable()
{
    return CreateWith(QStringLiteral("CREATE TABLE Todo ("
                                     "_id INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY "
                                     "AUTOINCREMENT, "
                                     "_order INTEGER, "
                                     "_completion VARCHAR(15), "
                                     "_desc VARCHAR(255), "
                                     "_notes TEXT, "
                                     "_created VARCHAR(14), "
                                     "_modified VARCHAR(14))"),
                      QStringLiteral("DbTodo::CreateTable()"));
}
